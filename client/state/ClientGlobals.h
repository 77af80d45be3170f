#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <vector>
#include "client/state/CommandQueue.h"
#include "client/state/clsEng.h"
#include "common/flaps/FlapTable.h"

// The client's globals: one instance for the whole run, reached through
// Globals(). Each group names the part of the client that owns it.
struct ClientGlobals {
    // Cockpit and panel choice.
    QString CockpitName;
    QString CockpitDir;          // "<program folder>/Cockpits/<CockpitName>/"
    QString PreviousCockpitDir;  // the cockpit in use before a cockpit or panel change
    QString PanelFileName;       // "panel1"
    QString GaugesFolder;        // "gauges" + last character of the panel file's name

    // Settings of Vantrel.ini held outside the boxes.
    QString ClientName;
    int ClientPort = 0;
    int TalkToFsInterval = 100;
    QString McpDriverName;
    int McpComPort = 0;  // 0: no port read or entered in this run
    int PanelTickInterval = 140;
    int ProcSpeed = 333;
    int LockControls = 0;
    int PanelSwitchingOn = 0;
    int NoBorder = 0;
    int KeyCommandsOn = 0;
    int32_t PanelWidth = 15360, PanelHeight = 11520, PanelTop = 0, PanelLeft = 0;  // twips
    int32_t MainTop = 0, MainLeft = 0;                                             // twips

    // Server link.
    CommandQueue PendingPanelCommand;  // the panel's items for the next data record
    QString OutgoingCommandText;
    int SimulatorVersion = 1;
    int EngineCount = 1;
    int FlapStep = 0;
    int DatagramCount = 0;           // data records since the last link-watch tick
    int RecalcTickCount = 0;         // link-watch ticks since the last flight-plan recalculation
    qint64 LastCalibrationTime = 0;  // ms, tick count of the last calibration
    int PollCalibrationTicks = 0;
    float MeasuredPollInterval = 0;  // ms

    // Flap lever detents and the full scale of the flap gauges.
    FlapDetentArray FlapDetentTable{};
    int MaxFlapAngle = 0;

    // Number separators: this PC's, and the server's as its configuration
    // reply names it (empty until then, or when the server has none), in
    // which the link's numbers travel.
    QString DecimalSeparator;
    QString ServerDecimalSeparator;
    // This PC's form of a text from the server, and the server's of one for it.
    QString FromServerNumbers(const QString& text) const;
    QString ToServerNumbers(const QString& text) const;

    // Start-up state and tips.
    bool HostTipPending = false;
    bool IpTipPending = false;
    bool MainWindowLoaded = false;

    // Start values for the panel and the joystick replies.
    int FlapDisplayThreshold = 2;  // the panel's older flap handling below this simulator version
    QString StickItemSeparator = QStringLiteral(" ");
    int32_t PreviousGaugeBackColour = 0;

    // The control lights bar, kept across panel builds: a build overwrites
    // only the rows of boxes that get a function, so a box whose code the
    // function list lacks shows what an earlier build gave it.
    // CntlsBoxTable row i: caption, code and box index of box i; the live
    // update lights each box by its code.
    std::array<std::array<QString, 3>, 18> CntlsBoxTable{};
    int CntlsInvertColors = 0;
    // The engine annunciators' captions (by box) and colour; the gauge
    // saver writes the bar's boxes back from them.
    clsEng Eng;
    // The function list as the last bar set-up read it (caption, code, and
    // the box index the set-up wrote into the third field); the gauge saver
    // writes the bar's codes back from it.
    std::vector<std::array<QString, 3>> FunctionList;

    // Simulator time that the panel keeps for its clocks.
    float TimeHours = 0;
    int TimeMinutes = 0;
    int TimeSeconds = 0;
};

ClientGlobals& Globals();

// The program's version as the captions show it: the build's major.minor.
inline constexpr const char* kProgramVersion = VANTREL_VERSION;

// Milliseconds since the program started (the tick count of the link watch).
qint64 TickCountMs();

// Colour presets (Windows colours 0x00BBGGRR); element 0 of each table is the
// custom colour, 0 at start.
struct ColourPresets {
    std::array<int32_t, 13> PanelDayColours{};
    std::array<int32_t, 13> PanelNightColours{};
    std::array<int32_t, 13> FrameDayColours{};
    std::array<int32_t, 13> FrameNightColours{};
    std::array<int32_t, 5> GaugeDayColours{};
    std::array<int32_t, 5> GaugeNightColours{};

    void Fill();  // the presets at entries 1 up; entry 0, the custom slot, is left
};

ColourPresets& Presets();
