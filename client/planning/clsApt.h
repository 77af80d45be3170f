#pragma once
#include <QString>
#include <cstdint>

class IniDocument;
class IPlanningContext;

// One airport of a trip: identity, runway in use with its ILS, surface weather
// and the temperatures the performance calculation works with. The trip file
// holds [Departure] and [Destination] in the layout of ReadAptSection.
class clsApt {
public:
    explicit clsApt(const IPlanningContext* context);

    int16_t AptVar = 0;
    QString AptState;
    int16_t IsDisc = 0, IsMod = 0;
    int32_t Color = 0;
    QString AptIcao, AptName, AptAtis, AptTower;
    float rwlon = 0, rwlat = 0;
    int16_t RwElev = 0, RwLgt = 0, RwAzim = 0;
    QString RwNr, RwILS, RwFreq;
    int16_t AptWDG = 0, AptWSG = 0;
    int16_t AptWDLev1 = 0, AptWSLev1 = 0, AptWDLev2 = 0, AptWSLev2 = 0;
    int16_t AptVis = 0;
    int16_t AptCloudC1 = 0, AptCloudB1 = 0, AptCloudT1 = 0, AptCloudC2 = 0, AptCloudB2 = 0, AptCloudT2 = 0;
    int16_t AptTempMSL = 0, AptTempGL = 0, AptTempLL = 0, AptTempFL = 0;

    void SetAptBaro(int16_t value) { baro_ = value; }
    int16_t AptBaro() const;

    // The initial values; the temperatures from the panel's present outside
    // temperature and altitude.
    void Class_Initialize();

    // Missing keys and empty values take their defaults. Text keys are kept
    // as written (a frequency 110.30 stays 110.30). A numeric key that is no
    // number, or beyond its range, raises RuntimeError naming the key; the
    // keys before it keep their new values.
    void ReadAptSection(const IniDocument& doc, const QString& section, const QString& file = QString());
    void ReadAptSection(const QString& file, const QString& section);
    // Adds the section's keys to the document.
    void WriteAptSection(IniDocument& doc, const QString& section) const;
    // False when the file could not be written.
    bool WriteAptSection(const QString& file, const QString& section) const;

private:
    const IPlanningContext* context_;
    QString scenery_;
    float baro_ = 0;
};
