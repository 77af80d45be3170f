#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class VirtualSticks;

// A script that moves virtual sticks, for headless runs of the programs:
// one step a line, "<ms> <stick> axis <n> <0..65535>" or
// "<ms> <stick> button <n> <0|1>", the time counted from the start; blank
// lines and lines starting with "#" are skipped. Sticks 0..7, axes 0..7,
// buttons 0..31.
struct StickScript {
    struct Step {
        int atMs = 0;
        int stick = 0;
        bool button = false;
        int index = 0;
        int value = 0;
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> steps;
    int stickCount = 0;  // highest stick named, plus one

    // Reads the whole script or nothing; errors name the line.
    static bool Parse(const QByteArray& bytes, StickScript* out, QStringList* errors);
};

// Attaches the script's sticks at once (so that the program finds them when
// it looks) and plays its steps on the event loop.
class StickScriptPlayer : public QObject {
    Q_OBJECT
public:
    explicit StickScriptPlayer(StickScript script, QObject* parent = nullptr);
    ~StickScriptPlayer() override;
    // False (reason in `error`) when SDL refuses a virtual stick.
    bool Start(QString* error);

    // Reads the script file and starts it; nothing (reason in `error`) when
    // the file cannot be read, does not read as a script, or SDL refuses.
    static std::unique_ptr<StickScriptPlayer> FromFile(const QString& path, QString* error);

private:
    StickScript script_;
    std::unique_ptr<VirtualSticks> sticks_;
};
