#pragma once

// What every benchmark program shares: its main, and the timing of the system's way against
// its alternatives in the same iteration, reported as mean times and ratios.

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace BenchHarness {

// Runs the program's benchmarks with an application object of type App (widgets and
// pictures offscreen).
template <class App> int Run(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The time, in milliseconds, the system's way and each alternative took over all iterations.
// Counters: "<name>_ms" for each side's mean, and "ratio" (one alternative) or
// "ratio_<alternative>" (several) for the system's time over the alternative's.
class Comparison
{
public:
    Comparison(std::string system, std::vector<std::string> alternatives)
        : m_names(std::move(alternatives)), m_ms(m_names.size() + 1, 0.0)
    {
        m_names.insert(m_names.begin(), std::move(system));
    }

    // Runs f on the system's side and returns what it returns.
    template <class F> decltype(auto) System(F &&f) { return Time(0, std::forward<F>(f)); }
    // Runs f on the alternative's side (by its place in the list) and returns what it returns.
    template <class F> decltype(auto) Alternative(size_t alternative, F &&f)
    {
        return Time(alternative + 1, std::forward<F>(f));
    }
    template <class F> decltype(auto) Alternative(F &&f) { return Alternative(0, std::forward<F>(f)); }

    void Report(benchmark::State &state) const
    {
        const double n = double(state.iterations());
        for (size_t side = 0; side < m_names.size(); ++side)
            state.counters[m_names[side] + "_ms"] = m_ms[side] / n;
        for (size_t side = 1; side < m_names.size(); ++side)
            state.counters[m_names.size() == 2 ? std::string("ratio") : "ratio_" + m_names[side]] =
                m_ms[side] > 0 ? m_ms[0] / m_ms[side] : 0;
    }

private:
    // Adds the time from its making to its end to a side.
    class Lap
    {
    public:
        explicit Lap(double &ms) : m_ms(ms) {}
        ~Lap()
        {
            m_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
        }
        Lap(const Lap &) = delete;
        Lap &operator=(const Lap &) = delete;

    private:
        double &m_ms;
        const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    };

    template <class F> decltype(auto) Time(size_t side, F &&f)
    {
        const Lap lap(m_ms[side]);
        return std::forward<F>(f)();
    }

    std::vector<std::string> m_names;
    std::vector<double> m_ms;
};

} // namespace BenchHarness

// The main of a benchmark program whose code needs an application object of type App.
#define JOV_BENCHMARK_MAIN(App)                                                                                        \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        return BenchHarness::Run<App>(argc, argv);                                                                     \
    }
