/*
 * Supplies constant tables that turn a setting's numeric code into the message id of its text, and
 * resolves file types through one of them to the actual extension text. Each table keeps its rows
 * in menu order, not code order, and closes with a zero record, so a lookup has to scan from the
 * top. Codes and ids are joined only here; the words themselves come from the message catalogue.
 * The tables hold no mutable state, so only the text fetch depends on what the catalogue has
 * registered.
 */
#include "platform/messages/CodeTextTables.h"

#include "platform/messages/MessageCatalogue.h"

#include <cstring>

namespace lumidoc::messages {
namespace {

// One row as the tables read: the code, then the message id of its text.
constexpr CodeTextRecord Row(uint16_t code, int32_t textId)
{
    // The record stores the text id before the code, so the arguments swap places here. Row(4,
    // 2392) becomes {2392, 4, {}}.
    return {textId, code, {}};
}

// All fields are zero. A text id of 0 marks the end, not a code of 0, because several tables have
// a genuine row for code 0.
constexpr CodeTextRecord kTableEnd{};

} // namespace

const CodeTextRecord AverageIndexTexts[15] = {
    Row(1, 2701), Row(4, 2392), Row(5, 2393), Row(6, 2394), Row(7, 2395), Row(8, 2396),
    Row(9, 2397), Row(10, 2398), Row(11, 2399), Row(12, 2400), Row(13, 2401), Row(14, 2402),
    Row(15, 2403), Row(16, 2404),
    kTableEnd,
};

// Codes start at 3 after Auto, and from there the id is 2302 plus the code: 12 gives 2314.
const CodeTextRecord AverageTimeTexts[12] = {
    Row(1, 2701), Row(3, 2305), Row(4, 2306), Row(5, 2307), Row(6, 2308), Row(7, 2309),
    Row(8, 2310), Row(9, 2311), Row(10, 2312), Row(11, 2313), Row(12, 2314),
    kTableEnd,
};

const CodeTextRecord AverageModeTexts[3] = {
    Row(2, 3000), Row(1, 3001),
    kTableEnd,
};

// Same codes in the same order as AverageModeTexts, so a menu position means the same mode in
// both.
const CodeTextRecord AverageModeShortTexts[3] = {
    Row(2, 3978), Row(1, 3979),
    kTableEnd,
};

const CodeTextRecord AutoManualTexts[3] = {
    Row(1, 2701), Row(0, 2702),
    kTableEnd,
};

// The step widens with the scale: 30 up to 500, 50 up to 1000, 100 up to 2000, 300 up to 5000,
// then 250. Code 550 is 0.55 dB per division. Changing the number of rows also means changing the
// bound here and in the header.
const CodeTextRecord DecibelDivisionTexts[52] = {
    Row(200, 2341), Row(230, 2342), Row(260, 2343), Row(290, 2344), Row(320, 2345), Row(350, 2346),
    Row(380, 2347), Row(410, 2348), Row(440, 2349), Row(470, 2350), Row(500, 2351), Row(550, 2352),
    Row(600, 2353), Row(650, 2354), Row(700, 2355), Row(750, 2356), Row(800, 2357), Row(850, 2358),
    Row(900, 2359), Row(950, 2360), Row(1000, 2361), Row(1100, 2362), Row(1200, 2363), Row(1300, 2364),
    Row(1400, 2365), Row(1500, 2366), Row(1600, 2367), Row(1700, 2368), Row(1800, 2369), Row(1900, 2370),
    Row(2000, 2371), Row(2300, 2372), Row(2600, 2373), Row(2900, 2374), Row(3200, 2375), Row(3500, 2376),
    Row(3800, 2377), Row(4100, 2378), Row(4400, 2379), Row(4700, 2380), Row(5000, 2381), Row(5250, 2382),
    Row(5500, 2383), Row(5750, 2384), Row(6000, 2385), Row(6250, 2386), Row(6500, 2387), Row(6750, 2388),
    Row(7000, 2389), Row(7250, 2390), Row(7500, 2391),
    kTableEnd,
};

const CodeTextRecord MarkerTechniqueTexts[3] = {
    Row(1, 2171), Row(0, 2172),
    kTableEnd,
};

const CodeTextRecord CoarseFineTexts[3] = {
    Row(0, 2903), Row(1, 2902),
    kTableEnd,
};

const CodeTextRecord PowerUnitTexts[4] = {
    Row(0, 2140), Row(1, 2141), Row(2, 2142),
    kTableEnd,
};

// Codes 9 and 8 sit between 2, 3 and 4 because the rows follow the order of the text ids, not of
// the codes. Sorting by code would reorder the menu.
const CodeTextRecord FibreWavelengthTexts[10] = {
    Row(1, 2173), Row(2, 2174), Row(9, 2175), Row(3, 2176), Row(8, 2177), Row(4, 2178),
    Row(5, 2179), Row(6, 2180), Row(7, 2181),
    kTableEnd,
};

const CodeTextRecord ModulationTexts[5] = {
    Row(0, 2410), Row(1, 2411), Row(2, 2412), Row(3, 2413),
    kTableEnd,
};

const CodeTextRecord EventFixTexts[2] = {
    Row(1, 3311),
    kTableEnd,
};

// Same codes and order as FibreWavelengthTexts, with each text id 9 higher: code 8 gives 2186 here
// and 2177 there.
const CodeTextRecord WavelengthTexts[10] = {
    Row(1, 2182), Row(2, 2183), Row(9, 2184), Row(3, 2185), Row(8, 2186), Row(4, 2187),
    Row(5, 2188), Row(6, 2189), Row(7, 2190),
    kTableEnd,
};

const CodeTextRecord StorageMediumTexts[5] = {
    Row(0, 2776), Row(1, 3032), Row(2, 3033), Row(3, 3034),
    kTableEnd,
};

const CodeTextRecord CoreRangeTexts[9] = {
    Row(0, 2075), Row(1, 2499), Row(2, 2500), Row(3, 2501), Row(4, 2502), Row(5, 2503),
    Row(6, 2504), Row(7, 2505),
    kTableEnd,
};

// Code 5 is 500 m and 5120 is 512 km. Code 1 is Auto, not 100 m.
const CodeTextRecord DistanceRangeTexts[17] = {
    Row(1, 2701), Row(2, 2202), Row(5, 2203), Row(10, 2204), Row(20, 2205), Row(50, 2206),
    Row(100, 2207), Row(200, 2208), Row(300, 2209), Row(400, 2210), Row(500, 2211), Row(1000, 2212),
    Row(2000, 2213), Row(3000, 2214), Row(4000, 2215), Row(5120, 2218),
    kTableEnd,
};

const CodeTextRecord PulseWidthTexts[18] = {
    Row(1, 2701), Row(3, 2288), Row(10, 2289), Row(20, 2290), Row(30, 2291), Row(50, 2292),
    Row(100, 2293), Row(200, 2294), Row(300, 2295), Row(500, 2296), Row(1000, 2297), Row(2000, 2298),
    Row(3000, 2299), Row(4000, 2300), Row(5000, 2301), Row(10000, 2302), Row(20000, 2303),
    kTableEnd,
};

// 0 dB uses code 10, while code 1 is Auto; code 12500 is 12.5 dB. The ids advance by two up to
// 2337 and then by one, so they cannot be computed from the row position.
const CodeTextRecord AttenuationTexts[17] = {
    Row(1, 2701), Row(10, 2315), Row(2500, 2317), Row(5000, 2319), Row(7500, 2321), Row(10000, 2323),
    Row(12500, 2325), Row(15000, 2327), Row(17500, 2329), Row(20000, 2331), Row(22500, 2333), Row(25000, 2335),
    Row(27500, 2337), Row(30000, 2338), Row(32500, 2339), Row(35000, 2340),
    kTableEnd,
};

// The two mode codes come first, ahead of the intervals. 32768 needs the unsigned 16-bit code
// type, since it exceeds the signed range.
const CodeTextRecord SamplingIntervalTexts[14] = {
    Row(16384, 2752), Row(32768, 2857), Row(2, 2191), Row(5, 2192), Row(10, 2193), Row(20, 2194),
    Row(50, 2195), Row(100, 2196), Row(200, 2197), Row(400, 2198), Row(800, 2199), Row(1600, 2200),
    Row(3200, 2201),
    kTableEnd,
};

const CodeTextRecord LabelLetterTexts[9] = {
    Row(0, 2544), Row(1, 2545), Row(2, 2546), Row(3, 2547), Row(4, 2548), Row(5, 2549),
    Row(6, 2550), Row(7, 2551),
    kTableEnd,
};

const CodeTextRecord UnitTypeTexts[14] = {
    Row(1, 2462), Row(2, 2463), Row(5, 2464), Row(9, 2465), Row(3, 2466), Row(7, 2467),
    Row(4, 2468), Row(6, 2469), Row(8, 2470), Row(12, 2473), Row(10, 2471), Row(11, 2472),
    Row(13, 2474),
    kTableEnd,
};

const CodeTextRecord TraceItemTexts[11] = {
    Row(1, 2734), Row(2, 2735), Row(3, 3976), Row(4, 3836), Row(5, 3977), Row(6, 3838),
    Row(7, 4023), Row(8, 4024), Row(9, 4025), Row(10, 4026),
    kTableEnd,
};

// Types 4 and 14 share text 2527, so an extension text does not identify a single type. The rows
// repeat those of kFileTypeTextTable in FileTypeTexts.h, and an edit to one needs the same edit in
// the other.
const CodeTextRecord FileTypeTexts[21] = {
    Row(0, 2507), Row(1, 2509), Row(2, 2513), Row(3, 2511), Row(4, 2527), Row(15, 2531),
    Row(6, 2515), Row(8, 2519), Row(10, 2524), Row(12, 2534), Row(17, 2536), Row(14, 2527),
    Row(5, 2528), Row(16, 2533), Row(19, 2540), Row(20, 2542), Row(18, 2538), Row(21, 3966),
    Row(22, 2525), Row(23, 2506),
    kTableEnd,
};

int32_t FindFileTypeTextId(uint16_t fileType)
{
    return FindTextIdByCode(FileTypeTexts, fileType);
}

void CopyFileTypeText(uint16_t fileType, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    // Emptied first, so an unlisted type or a failed fetch leaves a valid empty text.
    buffer[0] = '\0';
    const int32_t id = FindFileTypeTextId(fileType);
    // Needs the full message size because GetMessageText takes no size argument.
    char text[kMessageTextSize];
    // Raw mode leaves the array unwritten for an unknown id, so it is read only after a positive
    // length.
    if (id != 0 && GetMessageText(id, text, 1) > 0) {
        // One byte is kept for the terminator: with size 3, "SOR" becomes "SO".
        const size_t length = strnlen(text, size - 1);
        std::memcpy(buffer, text, length);
        buffer[length] = '\0';
    }
}

} // namespace lumidoc::messages
