#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

// The peak resident memory of the computations it watches: the kernel's high-water mark is
// reset to the resident size before each, read after it; the largest rise is kept, with the
// peak it reached. Taken from /proc/self (Linux); 0 where that cannot be read or reset.
class PeakMemory
{
public:
    class Window
    {
    public:
        explicit Window(PeakMemory &peak) : m_peak(peak), m_nBefore(Reset() ? Read("VmRSS:") : -1) {}
        ~Window()
        {
            if (m_nBefore < 0)
                return;
            const long long high = Read("VmHWM:");
            m_peak.m_nPeakKb = std::max(m_peak.m_nPeakKb, high);
            m_peak.m_nRiseKb = std::max(m_peak.m_nRiseKb, high - m_nBefore);
        }
        Window(const Window &) = delete;
        Window &operator=(const Window &) = delete;

    private:
        PeakMemory &m_peak;
        const long long m_nBefore;
    };

    // "peak_MB": the process's largest resident size during a computation; "rise_MB": the
    // most a computation added to the resident size it started with.
    void Report(benchmark::State &state) const
    {
        state.counters["peak_MB"] = PeakMB();
        state.counters["rise_MB"] = RiseMB();
    }
    double PeakMB() const { return double(m_nPeakKb) / 1024.0; }
    double RiseMB() const { return double(m_nRiseKb) / 1024.0; }

private:
    static bool Reset()
    {
        QFile file(QStringLiteral("/proc/self/clear_refs"));
        return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
    }
    static long long Read(const char *field)
    {
        QFile file(QStringLiteral("/proc/self/status"));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine())
            if (line.startsWith(field))
                return line.mid(qsizetype(strlen(field))).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }

    long long m_nPeakKb = 0;
    long long m_nRiseKb = 0;
};
