#pragma once
#include <QString>
#include <QStringList>

// The editor's files below its program folder: Cockpits/<cockpit>/ with the
// panel files and the gauge folders, GBmp/<Family>/ with a family's images.
class EditorFolders {
public:
    explicit EditorFolders(QString programFolder);
    const QString& ProgramFolder() const { return home_; }

    // The cockpit folders, by name without regard to case.
    QStringList Cockpits() const;
    // "<panel file less its extension> - <[General] Name or No name>", by file name.
    QStringList PanelEntries(const QString& cockpit) const;
    // The gauge names (file names less ".ini") of a gauge folder.
    QStringList Gauges(const QString& cockpit, const QString& gaugeFolder) const;
    // The gauge folder of a panel: "gauges" and the panel's last character.
    static QString GaugeFolderOf(const QString& panelDir);
    QString GaugeFile(const QString& cockpit, const QString& gaugeFolder, const QString& gauge) const;

    QString ImageFolder(const QString& family) const;
    // Makes a family's image folder with the two default images; false with
    // `fault` when the folder or a copy cannot be made.
    bool MakeImageFolder(const QString& family, QString* fault) const;

private:
    QString home_;
};
