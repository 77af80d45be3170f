#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

// The cockpit and template folders below the program folder, for the panel
// picker, the gauge copy and the template save:
//   Cockpits/<cockpit>/panel<k>.ini, gauges<c>/, frame<c>.bmp, flaps.cfg, stick/
//   templates/<template>/ (the same layout), templates/1-eng-prop/stick/
//   examples/<panel name>.jpg, examples/Notfound.jpg
// c is the last character of the panel file's name (panel10.ini uses
// gauges0), the rule the panel build follows. Folder names match without
// regard to case; typed names must be one plain folder name. A new cockpit or
// template is built aside and renamed into place, so a failed build leaves
// nothing half made.
class CockpitFolders {
public:
    static constexpr int kSlots = 10;

    struct TemplatePanel {
        QString name;    // display name, as the panel file holds it
        QString file;    // full path of the template's panel file
        QString folder;  // the template's folder
    };
    struct Slot {
        bool ticked = false;
        QString panelFile;     // the chosen template panel's file
        bool changed = false;  // differs from what the slot showed at opening
    };
    enum class NameCheck { Free, Taken, Default, Bad };
    enum class Result { Done, BadName, Exists, Missing, Failed };

    explicit CockpitFolders(const QString& programFolder);

    QString ProgramFolder() const { return program_; }
    QString CockpitsFolder() const;
    QString TemplatesFolder() const;
    QString CockpitFolder(const QString& cockpit) const;

    // "gauges" or "frame" number of panel k: the last character of "panel<k>".
    static QString PanelNumber(int k);
    // Key "Name" of section "General" of a panel file.
    static QString PanelName(const QString& panelFile);

    // Every template's panels 1, 2, ... up to the first missing number; of
    // several panels whose names agree once trimmed, only the first found.
    // Templates in name order without regard to case.
    std::vector<TemplatePanel> TemplatePanels() const;
    // The display names of a cockpit's panel1.ini, panel2.ini, ... up to the
    // first missing number, at most kSlots.
    QStringList CockpitPanels(const QString& cockpit) const;
    // examples/<name>.jpg when there is such a picture, else examples/Notfound.jpg.
    QString PreviewPicture(const QString& panelName) const;

    NameCheck CheckCockpitName(const QString& name) const;

    // Builds or changes cockpit `name` from the slots in `choice`. A new cockpit takes
    // templates/1-eng-prop/stick, the flap table of `sourceCockpit` and its
    // frame bitmaps of panels 1 .. frameCount; then every ticked slot k gets
    // the chosen template panel as panel<k>.ini with its gauges folder (in an
    // existing cockpit only a changed slot), and every unticked slot's panel
    // file and gauges folder are removed, `confirmFrameDelete` being asked
    // (with the pattern) before frame<c>.* goes too. `error` tells the first
    // failure.
    Result BuildCockpit(const QString& name, const QString& sourceCockpit, const std::array<Slot, kSlots>& choice,
                        int frameCount, const std::function<bool(const QString&)>& confirmFrameDelete,
                        QString* error = nullptr) const;

    // The gauge copy: the gauge's files in the template panel's gauges
    // folder, every <control><k><ext> present (k = 1 .. 9), else the one
    // <control><ext>; copied into `gaugesFolder` of the current cockpit.
    struct GaugeCopy {
        QString sourceFolder;
        QString targetFolder;
        QStringList files;  // names as found in the source
    };
    GaugeCopy PlanGaugeCopy(const TemplatePanel& panel, const QString& cockpit, const QString& gaugesFolder,
                            const QString& control, const QString& extension) const;
    Result CopyGauge(const GaugeCopy& copy, QString* error = nullptr) const;

    // Saves cockpit `cockpit` whole as templates/<name>.
    Result SaveTemplate(const QString& cockpit, const QString& name, QString* error = nullptr) const;

private:
    bool ApplySlot(const QString& target, int k, const Slot& slot, bool copyIt,
                   const std::function<bool(const QString&)>& confirmFrameDelete, QString* error) const;
    QString program_;
};
