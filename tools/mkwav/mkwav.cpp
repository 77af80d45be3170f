// mkwav FOLDER: writes the four aircraft sound effects the server plays
// (rumble.wav, bump.wav, tyres.wav, start.wav) into FOLDER, as 22050 Hz
// 16-bit stereo PCM. The sounds are made here, from noise and tones.
#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>
#include "common/cli/ToolCommandLine.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

void Put16(std::ofstream& f, uint16_t v) { f.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& f, uint32_t v)
{
    Put16(f, static_cast<uint16_t>(v & 0xFFFF));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

bool Write(const std::string& path, double seconds, const std::function<double(double, double)>& sample)
{
    const auto frames = static_cast<uint32_t>(seconds * kRate);
    std::ofstream f(path, std::ios::binary);
    if (!f)
        return false;
    f.write("RIFF", 4);
    Put32(f, 36 + frames * 4);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, 2);
    Put32(f, kRate);
    Put32(f, kRate * 4);
    Put16(f, 4);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, frames * 4);
    std::mt19937 noise(7);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v = std::clamp(sample(t, white(noise)), -1.0, 1.0);
        const auto s = static_cast<int16_t>(std::lround(v * 30000));
        Put16(f, static_cast<uint16_t>(s));
        Put16(f, static_cast<uint16_t>(s));
    }
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine line(QStringLiteral("mkwav"),
                         QStringLiteral("Writes the four aircraft sound effects the server plays into FOLDER."),
                         {QStringLiteral("FOLDER")}, 1, 1);
    line.Process(QCoreApplication::arguments());
    if (!QDir(line.Arguments().first()).exists())
        line.Fail("no folder " + line.Arguments().first());
    const std::string dir = QFile::encodeName(line.Arguments().first()).toStdString();
    double low = 0;  // a low-passed noise for the rumble, looped seamlessly enough
    const bool ok =
        Write(dir + "/rumble.wav", 1.0,
              [&](double, double n) {
                  low += (n - low) * 0.02;
                  return low * 3.0;
              }) &&
        Write(dir + "/bump.wav", 0.4,
              [](double t, double n) { return std::exp(-t * 18) * (std::sin(2 * kPi * 55 * t) + 0.3 * n); }) &&
        Write(dir + "/tyres.wav", 0.6,
              [](double t, double n) {
                  return std::exp(-t * 6) * (0.5 * n + 0.4 * std::sin(2 * kPi * (300 + 900 * t) * t));
              }) &&
        Write(dir + "/start.wav", 2.0, [](double t, double n) {
            const double f = 180 + 420 * std::min(t / 2.0, 1.0);
            return 0.5 * std::sin(2 * kPi * f * t) + 0.15 * n;
        });
    if (!ok) {
        std::fprintf(stderr, "mkwav: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
