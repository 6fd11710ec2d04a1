// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soils/catalogue.h"

#include <cstddef>
#include <string_view>

namespace quarnel {

namespace {

// Keeps the built-in soils as compile-time tables and copies them into a SoilCatalogue on request.
// A soil row names its three properties by a letter; LoadSoilData looks the letter up and writes
// the values into parallel arrays at the row's index, which counts from 1. Slot 0 stays blank, and
// findSoilByName returns 0 when nothing matches. The two static_asserts check the numbering, the
// letters and the group lengths when the program is built, and LoadSoilData relies on them without
// tests of its own.
struct PropertySet {
    // The key findSet searches for. It stops at the first match, so each letter may stand in the
    // table only once.
    char set;
    float hydCon;   // ft/day
    // A fraction and not a percentage: 0.0811 is 8.11 %.
    float drainPor; // fraction
    // Some depths are round figures in metres: 6.56168 ft is 2 m and 4.986876 ft is 1.52 m.
    // Rounding them in feet would shift what a metric user reads.
    float impDepth; // ft
};

// The three properties take only 24 combinations; each soil names its set by letter.
constexpr std::array<PropertySet, 24> propertySets{{
    {'a', 8.346457f, 0.0811f, 6.56168f},    {'b', 4.086614f, 0.153f, 6.56168f},
    {'c', 1.570866f, 0.076f, 4.986876f},    {'d', 1.091339f, 0.09109f, 4.986876f},
    {'e', 1.444488f, 0.0472f, 4.986876f},   {'f', 3.152f, 0.076f, 4.986876f},
    {'g', 0.864567f, 0.063f, 4.986876f},    {'h', 1.211024f, 0.127f, 6.003937f},
    {'i', 1.228346f, 0.105f, 4.986876f},    {'j', 2.368898f, 0.0591f, 5.347769f},
    {'k', 2.018504f, 0.125f, 4.986876f},    {'l', 6.096063f, 0.1206f, 4.986876f},
    {'m', 1.784646f, 0.03473f, 5.347769f},  {'n', 2.38189f, 0.03663f, 5.413386f},
    {'o', 0.892126f, 0.065f, 6.003937f},    {'p', 4.727165f, 0.04f, 4.986876f},
    {'q', 0.5409449f, 0.0263f, 5.085302f},  {'r', 0.3866142f, 0.055f, 4.986876f},
    {'s', 0.3228346f, 0.051f, 6.692914f},   {'t', 1.14252f, 0.0453f, 5.085302f},
    {'u', 0.02952756f, 0.0484f, 5.577428f}, {'v', 0.7476378f, 0.0473f, 4.986876f},
    {'w', 0.1236221f, 0.0473f, 4.986876f},  {'x', 0.1019685f, 0.052f, 4.986876f},
}};

// One soil as the table below lists it. The properties are shared through the letter, so editing a
// set changes all soils that name it; to give one soil values of its own, add a set with a new
// letter and raise the size of propertySets. The texts are views of string literals, which last as
// long as the program.
struct SoilRow {
    // Counts from 1 and equals the row's position plus one. It is both the slot in the catalogue's
    // arrays and the value numberOrder refers to.
    int index;
    std::string_view name;
    // The soil's number, by which numberOrder sorts. It has no tie to the index: Cisne has index
    // 35 and number 2.
    std::int16_t number;
    // Three characters, as asserted below. The group does not settle the properties: Clyde,
    // Drummer and Harpster are all 2A1 but use the sets c, f and e.
    std::string_view group;
    char set;
};

// The rows run by name, so a new soil usually goes in the middle and moves the later ones. A soil
// put in after Aholt takes index 3 and Algansee becomes 4; in numberOrder, the entries from 3 up
// then rise by one too, and the new index goes in where its number belongs. SoilCount must rise
// with the rows: one row too many does not compile, and one too few leaves a zeroed row whose
// index 0 fails the first assert.
constexpr std::array<SoilRow, SoilCount> soilRows{{
    {1, "Adrian muck", 777, "1A1", 'a'},
    {2, "Aholt", 670, "4A1", 't'},
    {3, "Algansee", 366, "1B1", 'b'},
    {4, "Ambraw", 302, "2A4", 'h'},
    {5, "Andres", 293, "2B2", 'i'},
    {6, "Aptakisic", 365, "2B2", 'i'},
    {7, "Ashkum", 232, "3A1", 'o'},
    {8, "Atterberry", 61, "2B2", 'j'},
    {9, "Aurelius", 319, "1A1", 'a'},
    {10, "Banlic", 787, "4B1", 'v'},
    {11, "Beardstown", 188, "2B2", 'i'},
    {12, "Beaucoup", 70, "2A4", 'h'},
    {13, "Beecher", 298, "4B1", 'v'},
    {14, "Belknap", 382, "2B3", 'l'},
    {15, "Binghampton", 355, "2B1", 'i'},
    {16, "Birds", 334, "3A3", 'p'},
    {17, "Blackoar", 603, "2A4", 'h'},
    {18, "Blake", 391, "2B2", 'k'},
    {19, "Blount", 23, "4B1", 'v'},
    {20, "Bluford", 13, "4B1", 'v'},
    {21, "Bonfield", 493, "2B1", 'i'},
    {22, "Bonnie", 108, "3A3", 'p'},
    {23, "Booker", 457, "4A4", 'u'},
    {24, "Bowdre", 589, "3B3", 'q'},
    {25, "Brenton", 149, "2B2", 'i'},
    {26, "Brooklyn", 136, "4A2", 's'},
    {27, "Bryce", 235, "4A1", 't'},
    {28, "Burksville", 657, "4A2", 's'},
    {29, "Cairo", 590, "4A5", 's'},
    {30, "Calamine", 746, "3A1", 'm'},
    {31, "Calco", 400, "2A4", 'h'},
    {32, "Canisteo", 347, "2A2", 'c'},
    {33, "Cape", 422, "4A4", 'u'},
    {34, "Chauncey", 287, "4A2", 's'},
    {35, "Cisne", 2, "4A2", 's'},
    {36, "Clarence", 147, "4B2", 'x'},
    {37, "Clarksdale", 257, "3B1", 'q'},
    {38, "Clyde", 648, "2A1", 'c'},
    {39, "Coatsburg", 660, "4A2", 's'},
    {40, "Coffeen", 428, "2B3", 'l'},
    {41, "Cohoctah", 166, "1A2", 'b'},
    {42, "Colo", 402, "2A4", 'h'},
    {43, "Comfrey", 776, "2A4", 'h'},
    {44, "Coulterville", 621, "4B1", 'v'},
    {45, "Cowden", 112, "4A2", 's'},
    {46, "Craigmile", 381, "1A2", 'b'},
    {47, "Creal", 337, "3B2", 'r'},
    {48, "Darmstadt", 620, "4B1", 'v'},
    {49, "Darroch", 740, "2B2", 'i'},
    {50, "Darwin", 71, "4A4", 'u'},
    {51, "Del Rey", 192, "4B1", 'v'},
    {52, "Denny", 45, "4A2", 's'},
    {53, "Denrock", 262, "4B2", 'x'},
    {54, "Dockery", 115, "3B2", 'r'},
    {55, "Drummer", 152, "2A1", 'f'},
    {56, "Dunham", 523, "2A2", 'c'},
    {57, "Dupo", 180, "2B3", 'l'},
    {58, "Ebbert", 48, "4A2", 's'},
    {59, "Edgington", 272, "3A1", 'm'},
    {60, "Edinburg", 249, "4A2", 's'},
    {61, "Edwards muck", 312, "1A1", 'a'},
    {62, "Elburn", 198, "2B2", 'i'},
    {63, "Elliott", 146, "3B2", 'r'},
    {64, "Elpaso", 356, "2A1", 'c'},
    {65, "Elvers", 345, "2A4", 'h'},
    {66, "Evansville", 231, "2A1", 'c'},
    {67, "Faxon", 516, "2A3", 'c'},
    {68, "Fella", 499, "3B2", 'r'},
    {69, "Fieldon", 380, "2A2", 'c'},
    {70, "Fincastle", 496, "2B2", 'i'},
    {71, "Flanagan", 154, "2B2", 'k'},
    {72, "Floraville", 433, "4A2", 's'},
    {73, "Fosterburg", 695, "4A2", 's'},
    {74, "Frankfort", 320, "4B2", 'x'},
    {75, "Fults", 591, "4A4", 'u'},
    {76, "Gilford", 201, "1A2", 'b'},
    {77, "Ginat", 460, "4A2", 's'},
    {78, "Gorham", 162, "3B3", 'q'},
    {79, "Granby", 513, "1A2", 'b'},
    {80, "Harco", 484, "2B2", 'i'},
    {81, "Harpster", 67, "2A1", 'e'},
    {82, "Hartsburg", 244, "2A1", 'd'},
    {83, "Harvel", 252, "2A1", 'c'},
    {84, "Hayfield", 771, "2B1", 'i'},
    {85, "Herbert", 62, "2B2", 'i'},
    {86, "Herrick", 46, "3B1", 'q'},
    {87, "Holly", 328, "2A1", 'c'},
    {88, "Homer", 326, "2B1", 'i'},
    {89, "Hoopeston", 172, "2B1", 'i'},
    {90, "Hooppole", 488, "2A2", 'c'},
    {91, "Houghton muck", 103, "1A1", 'a'},
    {92, "Houghton peat", 97, "1A1", 'a'},
    {93, "Hoyleton", 3, "4B1", 'v'},
    {94, "Huey", 120, "4A2", 's'},
    {95, "Hurst", 338, "4B2", 'x'},
    {96, "Ipava", 43, "2B2", 'i'},
    {97, "Iva", 454, "2B2", 'i'},
    {98, "Jacob", 85, "4A4", 'u'},
    {99, "Joliet", 314, "2A3", 'c'},
    {100, "Joy", 275, "2B2", 'i'},
    {101, "Kane", 343, "2B1", 'i'},
    {102, "Karnak", 426, "4A4", 'u'},
    {103, "Kendall", 242, "2B2", 'i'},
    {104, "Keomah", 17, "3B1", 'q'},
    {105, "Kernan", 554, "3B2", 'r'},
    {106, "Kish", 626, "2A2", 'c'},
    {107, "Knight", 191, "3A1", 'm'},
    {108, "La Hogue", 102, "2B2", 'i'},
    {109, "Lakaskia", 468, "4A1", 't'},
    {110, "Lawler", 647, "2B1", 'i'},
    {111, "Lawndale", 683, "2B1", 'i'},
    {112, "Lawson", 451, "2B3", 'l'},
    {113, "Lena muck", 210, "1A1", 'a'},
    {114, "Lisbon", 59, "2B2", 'i'},
    {115, "Littleton", 81, "2B2", 'i'},
    {116, "Loran", 572, "3B1", 'q'},
    {117, "Lukin", 167, "4B1", 'v'},
    {118, "Marine", 517, "4B1", 'v'},
    {119, "Marissa", 176, "3B2", 'r'},
    {120, "Marshan", 772, "2A2", 'c'},
    {121, "Martinton", 189, "3B2", 'r'},
    {122, "Mascoutah", 385, "2A1", 'c'},
    {123, "Matherton", 342, "2B1", 'i'},
    {124, "Maumee", 89, "1A2", 'b'},
    {125, "McFain", 248, "4A5", 's'},
    {126, "McGary", 173, "4B2", 'x'},
    {127, "Medway", 682, "2C1", 'i'},
    {128, "Milford", 69, "3A1", 'n'},
    {129, "Millbrook", 219, "2B2", 'i'},
    {130, "Millington", 82, "2A4", 'h'},
    {131, "Millsdale", 317, "3A2", 'm'},
    {132, "Mokena", 295, "3B2", 'r'},
    {133, "Moline", 654, "4A4", 'u'},
    {134, "Monee", 229, "4A1", 't'},
    {135, "Montgomery", 465, "4A1", 't'},
    {136, "Morocco", 501, "2B1", 'i'},
    {137, "Moundprairie", 480, "2A1", 'c'},
    {138, "Mundelein", 442, "2B2", 'i'},
    {139, "Muscatine", 41, "2B2", 'j'},
    {140, "Muskego muck", 637, "1A1", 'a'},
    {141, "Nachusa", 649, "2B1", 'i'},
    {142, "Nameoki", 592, "4B3", 'v'},
    {143, "Nappanee", 228, "4B2", 'x'},
    {144, "Newark", 602, "2B2", 'k'},
    {145, "Newberry", 218, "3A1", 'm'},
    {146, "Niota", 261, "4A2", 's'},
    {147, "Normal", 213, "2B2", 'i'},
    {148, "Normandy", 492, "2A2", 'c'},
    {149, "Oconee", 113, "4B1", 'v'},
    {150, "Odell", 490, "2B2", 'i'},
    {151, "Okaw", 84, "4A2", 's'},
    {152, "Orio", 200, "2A2", 'c'},
    {153, "Orion", 415, "2B3", 'l'},
    {154, "Otter", 76, "2A4", 'h'},
    {155, "Palms muck", 100, "1A1", 'a'},
    {156, "Papineau", 42, "2B1", 'i'},
    {157, "Parkville", 619, "3B3", 'q'},
    {158, "Patton", 142, "2A1", 'c'},
    {159, "Paxico", 406, "2B1", 'i'},
    {160, "Pella", 153, "2A1", 'e'},
    {161, "Peotone", 330, "3A1", 'm'},
    {162, "Petrolia", 288, "3A3", 'p'},
    {163, "Piasa", 474, "4A2", 's'},
    {164, "Pierron", 31, "4A2", 's'},
    {165, "Piopolis", 420, "4A3", 's'},
    {166, "Prophetstown", 767, "2A1", 'c'},
    {167, "Racoon", 109, "4A2", 's'},
    {168, "Radford", 74, "2B3", 'l'},
    {169, "Rantoul", 238, "4A1", 't'},
    {170, "Raub", 481, "2B2", 'i'},
    {171, "Raveenwash", 368, "1B1", 'b'},
    {172, "Reddick", 594, "2A1", 'c'},
    {173, "Reesville", 723, "2B2", 'i'},
    {174, "Rensselaer", 664, "2A2", 'c'},
    {175, "Ridgeville", 151, "2B1", 'i'},
    {176, "Ridott", 743, "3B1", 'q'},
    {177, "Riley", 452, "2B3", 'l'},
    {178, "Robbs", 335, "4B1", 'v'},
    {179, "Roby", 184, "2B1", 'i'},
    {180, "Romeo", 316, "2A1", 'c'},
    {181, "Rowe", 230, "4A1", 't'},
    {182, "Ruark", 178, "3A1", 'm'},
    {183, "Rushville", 16, "4A2", 's'},
    {184, "Rutland", 375, "3B2", 'r'},
    {185, "Sabina", 236, "2B2", 'i'},
    {186, "Sable", 68, "2A1", 'd'},
    {187, "Sawmill", 107, "2A4", 'h'},
    {188, "Selma", 125, "2A1", 'g'},
    {189, "Selma, bedrock substratum", 508, "2A3", 'c'},
    {190, "Sexton", 208, "4A2", 's'},
    {191, "Shadeland", 555, "3B1", 'q'},
    {192, "Shiloh", 138, "3A1", 'm'},
    {193, "Shoals", 424, "2B3", 'l'},
    {194, "Shullsburg", 745, "3B1", 'q'},
    {195, "Slacwater", 360, "2A1", 'c'},
    {196, "Spaulding", 712, "2A1", 'd'},
    {197, "Springerton", 446, "2A2", 'd'},
    {198, "Starks", 132, "2B2", 'i'},
    {199, "Stoy", 164, "4B1", 'v'},
    {200, "Streator", 435, "3A1", 'm'},
    {201, "Stronghurst", 278, "2B2", 'j'},
    {202, "Sunbury", 234, "2B2", 'i'},
    {203, "Swygert", 91, "4B1", 'w'},
    {204, "Thorp", 206, "4A2", 's'},
    {205, "Tice", 284, "2B3", 'l'},
    {206, "Timewell", 699, "3B1", 'q'},
    {207, "Titus", 404, "4A4", 'u'},
    {208, "Toronto", 353, "2B2", 'i'},
    {209, "Traer", 633, "4A1", 's'},
    {210, "Troxel", 197, "2B2", 'i'},
    {211, "Twomile", 217, "4A2", 's'},
    {212, "Udolpho", 770, "2A2", 'd'},
    {213, "Vesser", 396, "2B1", 'i'},
    {214, "Virden", 50, "3A1", 'm'},
    {215, "Virgil", 104, "2B2", 'i'},
    {216, "Wabash", 83, "4A4", 'u'},
    {217, "Wagner", 26, "4A2", 's'},
    {218, "Wakeland", 333, "2B3", 'l'},
    {219, "Wallkill", 292, "2A4", 'h'},
    {220, "Washtenaw", 296, "2A4", 'h'},
    {221, "Watseka", 49, "2B1", 'i'},
    {222, "Wauconda", 697, "2B2", 'i'},
    {223, "Weinbach", 461, "4B1", 'v'},
    {224, "Weir", 165, "4A2", 's'},
    {225, "Wesley", 141, "2B1", 'i'},
    {226, "Westland", 300, "2A2", 'c'},
    {227, "Whitson", 116, "3A1", 'm'},
    {228, "Will", 329, "2A2", 'c'},
    {229, "Wynoose", 12, "4A2", 's'},
    {230, "Zipp", 524, "4A1", 't'},
    {231, "Zook", 405, "4A1", 't'},
    {232, "Zwingle", 576, "4A2", 's'},
}};

// NumberOrder[k] for k = 1..232: the index of the soil with the k-th smallest number.
constexpr std::array<std::int16_t, SoilCount> numberOrder{{
    35,  93,  229, 20,  183, 104, 19,  217, 164, 139, // 1..10
    156, 96,  52,  86,  58,  221, 214, 114, 8,   85,  // 11..20
    81,  186, 128, 12,  50,  168, 154, 115, 130, 216, // 21..30
    151, 98,  124, 203, 92,  155, 108, 91,  215, 187, // 31..40
    22,  167, 45,  149, 54,  227, 94,  188, 198, 26,  // 41..50
    192, 225, 158, 63,  36,  25,  175, 55,  160, 71,  // 51..60
    78,  199, 224, 41,  117, 89,  126, 119, 182, 57,  // 61..70
    179, 11,  121, 107, 51,  210, 62,  152, 76,  204, // 71..80
    190, 113, 147, 211, 145, 129, 143, 134, 181, 66,  // 81..90
    7,   202, 27,  185, 169, 103, 82,  125, 60,  83,  // 91..100
    37,  146, 53,  59,  100, 201, 205, 34,  162, 219, // 101..110
    5,   132, 220, 13,  226, 4,   61,  99,  180, 131, // 111..120
    9,   74,  88,  87,  228, 161, 218, 16,  178, 47,  // 121..130
    95,  123, 101, 65,  32,  208, 15,  64,  195, 6,   // 131..140
    3,   171, 184, 69,  46,  14,  122, 18,  213, 31,  // 141..150
    42,  207, 231, 159, 153, 165, 33,  193, 102, 40,  // 151..160
    72,  200, 138, 197, 112, 177, 97,  23,  77,  223, // 161..170
    135, 109, 163, 137, 170, 80,  90,  150, 148, 21,  // 171..180
    70,  68,  136, 189, 79,  67,  118, 56,  230, 105, // 181..190
    191, 116, 232, 24,  29,  75,  142, 172, 144, 17,  // 191..200
    157, 48,  44,  106, 209, 140, 110, 38,  141, 133, // 201..210
    28,  39,  174, 2,   127, 111, 73,  222, 206, 196, // 211..220
    173, 49,  176, 194, 30,  166, 212, 84,  120, 43,  // 221..230
    1,   10,                                          // 231..232
}};

// Compares each index with its position plus one: position 34 must hold index 35. LoadSoilData
// writes by index, so a repeated index would overwrite one soil and leave another slot unfilled,
// and one above SoilCount would go beyond the tables' range.
constexpr bool rowsAreNumberedInOrder()
{
    for (std::size_t k = 0; k < soilRows.size(); ++k) {
        if (soilRows[k].index != static_cast<int>(k) + 1)
            return false;
    }
    return true;
}
// Evaluated by the compiler, so a misnumbered row stops the build and nothing is checked at run
// time.
static_assert(rowsAreNumberedInOrder());

// Goes through the sets in order and returns a pointer into propertySets, which stays valid for
// the whole run; 'h' gives the eighth entry, with a conductivity of 1.211024 ft/day. An unknown
// letter gives a null pointer, so a caller must test it or know the letter to be good. It is
// constexpr so that the assert below can use it.
constexpr const PropertySet* findSet(char set)
{
    for (const PropertySet& candidate : propertySets) {
        if (candidate.set == set)
            return &candidate;
    }
    return nullptr;
}

// Looks up each row's letter in advance and checks the length of its group in the same pass.
constexpr bool everyRowNamesAKnownSet()
{
    for (const SoilRow& row : soilRows) {
        // A group mistyped as "2B" or "2B12" stops the build, and so does a letter without a set.
        // A wrong letter that does have a set passes, so a changed letter needs checking by eye.
        if (findSet(row.set) == nullptr || row.group.size() != 3)
            return false;
    }
    return true;
}
// This is what allows LoadSoilData to dereference the result of findSet without a test.
static_assert(everyRowNamesAKnownSet());

} // namespace

// Assigns slots 0 to SoilCount of each array, so the arrays need SoilCount + 1 elements. What the
// catalogue held there before is replaced, and a second call gives the same contents again.
void LoadSoilData(SoilCatalogue& catalogue)
{
    // Slot 0 is reset by hand because no row has index 0. A caller that uses the 0 of a failed
    // search as an index then reads an empty name and zero values, not those of some soil.
    catalogue.SoilName[0].clear();
    catalogue.SoilNumber[0] = 0;
    catalogue.SoilGroup[0].clear();
    catalogue.SoilHydCon[0] = 0.0f;
    catalogue.SoilDrainPor[0] = 0.0f;
    catalogue.SoilImpDepth[0] = 0.0f;
    catalogue.NumberOrder[0] = 0;

    for (const SoilRow& row : soilRows) {
        // A reference to the shared set, not a copy; the values are copied into the catalogue one
        // by one below.
        const PropertySet& properties = *findSet(row.set);
        const auto i = static_cast<std::size_t>(row.index);
        catalogue.SoilName[i] = row.name;
        catalogue.SoilNumber[i] = row.number;
        catalogue.SoilGroup[i] = row.group;
        // Adrian muck, for example, has index 1 and set a, so slot 1 gets 8.346457 ft/day, a
        // porosity of 0.0811 and a depth of 6.56168 ft.
        catalogue.SoilHydCon[i] = properties.hydCon;
        catalogue.SoilDrainPor[i] = properties.drainPor;
        catalogue.SoilImpDepth[i] = properties.impDepth;
    }
    // The source array counts from 0 and the catalogue from 1, hence the shift. The first entry,
    // 35, goes to NumberOrder[1], so SoilNumber[NumberOrder[1]] is 2, the smallest number.
    for (std::size_t k = 0; k < numberOrder.size(); ++k)
        catalogue.NumberOrder[k + 1] = numberOrder[k];
}

// Compares whole names exactly, capitals and blanks included: "Selma" finds index 188 and not the
// longer "Selma, bedrock substratum" at 189, while "selma" finds nothing. The search runs from the
// first slot up and returns the first match.
int findSoilByName(const SoilCatalogue& catalogue, std::string_view name)
{
    // Starts at 1 to pass over the blank slot 0, so in a loaded catalogue an empty name finds no
    // soil.
    for (int i = 1; i <= SoilCount; ++i) {
        if (catalogue.SoilName[static_cast<std::size_t>(i)] == name)
            return i;
    }
    // No soil has index 0, so it can stand for no match; callers must tell it apart before taking
    // it for a soil.
    return 0;
}

} // namespace quarnel
