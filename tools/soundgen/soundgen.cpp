// soundgen <folder>: writes the alert sounds a program folder needs, "new_alarm.wav" and
// "new_warning.wav": 16-bit mono PCM at 22050 samples a second, tones with soft edges.
// An alarm is two bursts of three short high beeps; a warning two longer, lower beeps.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

struct Beep {
    double hz;
    double seconds;
    double pauseAfter;
};

std::vector<int16_t> Render(const std::vector<Beep>& beeps)
{
    std::vector<int16_t> samples;
    for (const Beep& b : beeps) {
        const int n = int(b.seconds * kRate);
        const int edge = kRate / 200;  // 5 ms ramps: no clicks
        for (int i = 0; i < n; ++i) {
            const double ramp = std::min({1.0, double(i) / edge, double(n - i) / edge});
            samples.push_back(int16_t(std::lround(0.6 * 32767 * ramp * std::sin(2 * M_PI * b.hz * i / kRate))));
        }
        samples.insert(samples.end(), size_t(b.pauseAfter * kRate), 0);
    }
    return samples;
}

void Put32(std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }
void Put16(std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); }

bool WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples)
{
    std::ofstream out(file, std::ios::binary);
    const uint32_t data = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + data);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, data);
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(data));  // little-endian host
    return bool(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const Beep alarm{1000, 0.15, 0.1}, alarmLast{1000, 0.15, 0.5}, warning{700, 0.3, 0.3};
    const bool ok = WriteWav(folder / "new_alarm.wav", Render({alarm, alarm, alarmLast, alarm, alarm, alarmLast})) &&
                    WriteWav(folder / "new_warning.wav", Render({warning, warning}));
    if (!ok) std::fprintf(stderr, "soundgen: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
