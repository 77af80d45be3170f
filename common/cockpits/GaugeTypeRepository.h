#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The gauge types: named sets of 3D gauge definitions in Repository/<type>/,
// their textures in GBmp/<type>/, both below the program folder. A gauge's
// type is its Family. Folder names are matched without regard to case, and a
// folder that exists in another letter case is used, never made again.
// Type names are single plain folder names; any other name is refused.
class GaugeTypeRepository {
public:
    // What decides a gauge's definition files.
    enum class Kind {
        Engine,  // <Name>1.ini .. <Name>4.ini
        Fuel,    // <Name>1.ini, <Name>2.ini, and SFuel3.ini for SFuel
        Nd,      // ND1.ini .. ND7.ini, one per display mode
        Single,  // <Name>.ini: PFD, CDU, the flight and navigation gauges
    };
    struct Gauge {
        QString name;  // the control name ("N1", "Asi", "Clock1")
        Kind kind = Kind::Single;
        QString modeId;  // the ND's current mode suffix
    };

    enum class ApplyResult { Applied, NotListed, Failed };
    enum class SaveResult {
        Saved,
        BadName,     // not one plain folder name
        Declined,    // the overwrite question was not answered Yes
        SaveFailed,  // the gauge could not be written to the cockpit
        Failed,      // a folder or file of the type could not be written
    };

    explicit GaugeTypeRepository(const QString& programFolder);

    // The files of a gauge, as named in a cockpit's gauges folder and in a type.
    static QStringList DefinitionFiles(const Gauge& gauge);
    // The file whose presence lists a type for the gauge.
    static QString ListingFile(const Gauge& gauge);
    // The overwrite question of "Save as Type".
    static QString OverwriteQuestion(const Gauge& gauge);
    // The texture folder of a gauge in a type: <Name>_1_1 ("Clock" for Clock1).
    static QString TextureFolder(const Gauge& gauge);

    QString RepositoryFolder() const;
    QString TexturesFolder() const;

    // The types that hold the gauge's listing file, sorted by name without
    // regard to case. A plain file in the repository is no type.
    QStringList TypesFor(const Gauge& gauge) const;

    // Copies the type's definition files over the gauge's files in
    // `gaugesFolder`, each replacing the target; a file the type lacks
    // leaves the cockpit's file as it is. A type that does not list the
    // gauge is refused, so no cockpit file is replaced by nothing.
    ApplyResult Apply(const Gauge& gauge, const QString& type, const QString& gaugesFolder) const;

    // "Save as Type": asks `confirmOverwrite` (with OverwriteQuestion) when
    // the type already holds the gauge's files, before anything is changed;
    // then `saveGauge` writes the gauge, now of family `type`, to
    // `gaugesFolder`; then the gauge's definition files and its textures
    // from GBmp/<oldFamily> (the folder TextureFolder, ann.png and tic.png;
    // those missing are left out) go to the type, replacing what is there.
    // `problems` names what could not be copied.
    SaveResult SaveAsType(const Gauge& gauge, const QString& type, const QString& oldFamily,
                          const QString& gaugesFolder, const std::function<bool(const QString&)>& confirmOverwrite,
                          const std::function<bool()>& saveGauge, QStringList* problems = nullptr) const;

private:
    QString program_;
};
