#pragma once
#include <cstdint>

// The local command codes: what ExecuteLocalCodes does inside this client
// (EFIS and ND controls, CDU keys, the sub-panel choice, the waypoint shown
// in PLAN mode). The command table localsort.txt and the key table
// keyconfig.txt store them plus kLocalCodeBase; LocalCommandTable.h holds
// localsort.txt as installed and a test holds the installed copy to it.
//
// An unscoped enumeration in a namespace of its own, as the server's codes
// are: `case LocalCode::EfisSta:`.
namespace LocalCode {

// A command code of this or more in the command and key tables is a local
// command, its local code the table's code less this.
inline constexpr int kLocalCodeBase = 2000;

enum : int16_t {
    // The EFIS control panel: minimums and barometric setting.
    EfisMins = 59,  // radio or barometric minimums, kept by the client
    EfisMinsIncrease = 60,
    EfisMinsDecrease = 61,
    EfisBaroDecreaseFast = 62,  // altimeter setting down 10
    EfisMinsReset = 63,
    EfisBaro = 64,  // hectopascal or inches of mercury, kept by the client
    EfisBaroIncrease = 65,
    EfisBaroDecrease = 66,
    EfisBaroIncreaseFast = 67,
    EfisBaroStd = 68,
    // Server-held EFIS switches (T 69, T 70).
    EfisFpv = 69,
    EfisMtrs = 70,
    // The VOR/ADF selectors (A 104, A 105).
    EfisNavLIncrease = 71,
    EfisNavLDecrease = 72,
    EfisNavRIncrease = 74,
    EfisNavRDecrease = 75,
    // The ND mode (A 102) and range (A 103).
    EfisNdModeIncrease = 77,
    EfisNdModeDecrease = 78,
    EfisNdModeCtr = 80,  // the expanded or the centred family
    EfisNdRangeIncrease = 81,
    EfisNdRangeDecrease = 82,
    EfisRangeTfc = 84,  // A 106
    EfisWxr = 85,       // T 71
    // The map overlays (T 72, T 73, T 74).
    EfisSta = 86,
    EfisWpt = 87,
    EfisArpt = 88,
    // Server-held EFIS switches (T 75, T 76, T 77).
    EfisData = 89,
    EfisPos = 90,
    EfisTerr = 91,
    // A range chosen directly: 5 << (code - EfisNdRange5) nautical miles.
    EfisNdRange5 = 92,
    EfisNdRange10 = 93,
    EfisNdRange20 = 94,
    EfisNdRange40 = 95,
    EfisNdRange80 = 96,
    EfisNdRange160 = 97,
    EfisNdRange320 = 98,
    EfisNdRange640 = 99,
    // The CDU's function keys, handed to the FMS with the code; 131 .. 139
    // have no action there.
    CduInitRef = 114,
    CduRte = 115,
    CduClimb = 116,
    CduCrz = 117,
    CduDes = 118,
    CduMenu = 119,
    CduLegs = 120,
    CduDepArr = 121,
    CduHold = 122,
    CduProg = 123,
    CduN1Limit = 124,
    CduFix = 125,
    CduPrevPage = 126,
    CduNextPage = 127,
    CduExec = 128,
    CduClr = 129,
    CduDel = 130,
    CduRebuild = 140,  // the flight situation built again
    // Sub-panel n + 1 of the main window's list.
    Panel1Select = 301,
    Panel2Select = 302,
    Panel3Select = 303,
    Panel4Select = 304,
    Panel5Select = 305,
    Panel6Select = 306,
    Panel7Select = 307,
    Panel8Select = 308,
    Panel9Select = 309,
    Panel10Select = 310,
    // An ND mode chosen directly: mode code - (EfisNdMode1 - 1).
    EfisNdMode1 = 311,
    EfisNdMode2 = 312,
    EfisNdMode3 = 313,
    EfisNdMode4 = 314,
    EfisNdMode5 = 315,
    EfisNdMode6 = 316,
    EfisNdMode7 = 317,
    // The waypoint shown in PLAN mode.
    NextWp = 400,
    PrevWp = 401,
    // The CDU's line-select keys: left key n is CduLsk1 + n - 1, right key
    // n CduRsk1 + n - 1; the code before the first left key is handed to
    // the FMS as a function key, which does nothing with it.
    CduNoFunctionKey = 500,
    CduLsk1 = 501,
    CduLsk2 = 502,
    CduLsk3 = 503,
    CduLsk4 = 504,
    CduLsk5 = 505,
    CduLsk6 = 506,
    CduRsk1 = 507,
    CduRsk2 = 508,
    CduRsk3 = 509,
    CduRsk4 = 510,
    CduRsk5 = 511,
    CduRsk6 = 512,
};

}  // namespace LocalCode
