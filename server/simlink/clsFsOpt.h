#pragma once

class clsFSUIPC;

// Writer for simulator-wide switches; every member writes one byte (a whole
// number 0..255) except AltSet.
class clsFsOpt {
public:
    explicit clsFsOpt(clsFSUIPC& link) : link_(link) {}

    void FSPaused(float value);
    void NavLights(float value);
    void FSStrobeLights(float value);
    void FSLandingLights(float value);
    void FSPitotHeat(float value);
    void FSGpsSwitch(float value);
    // Hectopascals x 16 as one 2-byte field at 0x0330, written whole.
    void AltSet(float hectopascals);
    void FSSlew(float value);
    void EfisActive(float value);
    void EfisVorElev(float value);
    void EfisDensity(float value);
    void EfisRange(float value);
    void EfisMode(float value);
    void EfisVorOrIls(float value);
    void EfisNav1Or2(float value);
    void EfisDisplay(float value);
    void FDirActive(float value);
    void Battery(float value);
    void Avionics(float value);
    void Autofeather(float value);

private:
    void Switch(int offset, float value);
    clsFSUIPC& link_;
};
