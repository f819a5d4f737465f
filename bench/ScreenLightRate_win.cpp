// The screen light's cost under Wine or Windows: one grab of the primary screen with GDI and
// its reduction to 18 × 6 colours, apart and together (median, 90th percentile and maximum of
// 40 in ms); then the ScreenLight thread left running for five seconds with the light enabled
// and the lighting tab shown: the samples a second its pacing reaches and the share of a core
// the process used meanwhile (the X server's and wineserver's share of a grab is not in it).

#include "app/light/ScreenGrabber_win.h"
#include "app/light/ScreenLight.h"
#include "app/light/ScreenReduction.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class ShownHost : public LightHost {
public:
    bool LightingTabSelected() override { return true; }
    bool LightingTabShown() override { return true; }
    std::uint32_t SelectedLightFunctions() override { return kScreenLightBit; }
    MusicLevelSettings MusicSettings() override { return {}; }
};

// The system's grabber, counting its successful grabs.
class CountingGrabbers : public ScreenGrabberFactory {
public:
    std::unique_ptr<ScreenGrabber> CreateScreenGrabber() override {
        return std::make_unique<Grabber>(*this);
    }
    std::atomic<int> grabs{0};

private:
    class Grabber : public ScreenGrabber {
    public:
        explicit Grabber(CountingGrabbers& owner) : m_owner(owner) {}
        bool Grab(ScreenImage& image) override {
            const bool grabbed = m_system.Grab(image);
            m_owner.grabs += grabbed ? 1 : 0;
            return grabbed;
        }

    private:
        CountingGrabbers& m_owner;
        GdiScreenGrabber m_system;
    };
};

double ProcessCpuSeconds() {
    FILETIME created;
    FILETIME exited;
    FILETIME kernel;
    FILETIME user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& time) {
        return static_cast<double>(static_cast<ULONGLONG>(time.dwHighDateTime) << 32 |
                                   time.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 1e7;
}

struct Spread {
    double median;
    double p90;
    double max;
};

Spread SpreadOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 9 / 10], times.back()};
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void SampleCost() {
    GdiScreenGrabber grabber;
    ScreenImage image;
    std::vector<double> grabTimes;
    std::vector<double> reductionTimes;
    std::vector<double> sampleTimes;
    for (int sample = 0; sample < 40; ++sample) {
        const auto start = Clock::now();
        if (!grabber.Grab(image)) {
            std::printf("screen grab failed\n");
            return;
        }
        const auto grabbed = Clock::now();
        ReduceScreen(image);
        reductionTimes.push_back(MillisecondsSince(grabbed));
        grabTimes.push_back(std::chrono::duration<double, std::milli>(grabbed - start).count());
        sampleTimes.push_back(MillisecondsSince(start));
    }
    for (const auto& [name, times] :
         {std::pair{"grab", grabTimes}, std::pair{"reduction", reductionTimes},
          std::pair{"grab + reduction", sampleTimes}}) {
        const Spread spread = SpreadOf(times);
        std::printf("%s of %dx%d: median %.1f ms, p90 %.1f ms, max %.1f ms\n", name, image.width,
                    image.height, spread.median, spread.p90, spread.max);
    }
}

void PacedRate() {
    CountingGrabbers grabbers;
    ShownHost host;
    ScreenLight light(grabbers, host);
    KeyGridLayout layout;
    layout.rows = 6;
    layout.columns = 22;
    light.SetEnabled(true);
    light.SetUpKeyGrid(layout);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int grabs = grabbers.grabs;
    const double cpu = ProcessCpuSeconds();
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double samples = grabbers.grabs - grabs;
    const double used = ProcessCpuSeconds() - cpu;
    light.Stop();
    std::printf("paced sampling: %.1f samples/s, process CPU %.1f %% of a core\n",
                samples / seconds, 100.0 * used / seconds);
}

} // namespace

int main() {
    SampleCost();
    PacedRate();
    return 0;
}
