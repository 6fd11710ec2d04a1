#include "app/browserwindow.h"
