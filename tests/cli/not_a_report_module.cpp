// A loadable module that is not the report part: it lacks the report entry point.
extern "C" __attribute__((visibility("default"))) int quarnel_something_else()
{
    return 0;
}
