#pragma once
#include <QString>

#include "tridomo/model/clsReadWrite.h"

class TridomoModel;

// Reads one gauge definition file into a model, key by key through the
// model's properties, in the order the format fixes (the order matters: the
// opacity before the colour, QuadSize before the fonts, the scale count
// before the needle values). The caller passes a copy of its model and keeps
// it only when Read returns; on a failure Read raises RuntimeError with the
// number and "<description> in [<section>] <key>". A file whose texts
// would need more texture memory than a gauge may have is refused at the
// text that goes over (TextTextureBudget).
class GaugeFileReader {
public:
    GaugeFileReader(TridomoModel& model, const QString& fileName, const QString& path);
    void Read();
    // The file was of the older layout ([Meta] AircraftType set): the caller
    // rewrites the two [Meta] keys once the reading has succeeded.
    bool MigratesAircraftType() const { return migrate_; }

private:
    template <typename T>
    void Required(const char* key, void (TridomoModel::*set)(T));
    template <typename T>
    void IfPresent(const char* key, void (TridomoModel::*set)(T));
    void Text(const char* key, void (TridomoModel::*set)(const QString&));
    void Image(const char* key, void (TridomoModel::*set)(const QString&));
    void ElementImage(const char* key, void (TridomoModel::*set)(const QString&), void (TridomoModel::*flag)(bool),
                      const QString& (TridomoModel::*get)() const);
    QString ImagePath(const char* key);
    template <typename F>
    void Apply(const char* key, F&& step);

    QString Raw(const char* key) const;
    [[noreturn]] void Fail(int number, const char* key) const;
    [[noreturn]] void Fail(int number, const QString& detail) const;
    void Section(const QString& name) { section_ = name; }
    void CheckSectionsExist(const char* kind, int count) const;

    void ReadMeta();
    void ReadAnnulars();
    void ReadBack();
    void ReadBugs();
    void ReadCaptions();
    void ReadFonts();
    void ReadFrame();
    void ReadHubsAndIcons();
    void ReadNeedles();
    void ReadOutline();
    void ReadScales();
    void ReadTics();
    void CheckTextTextures();

    TridomoModel& m_;
    QString fileName_;
    QString path_;
    clsReadWrite ini_;
    QString section_;
    bool migrate_ = false;
};
