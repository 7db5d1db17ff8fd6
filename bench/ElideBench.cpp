// A long report title cut to fit a 600-pixel line with dots: the shared cut, which halves
// the length it tries, against cutting one character at a time and measuring the whole text
// each step. Both must give the same text before either is timed.

#include "app/reports/Report.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/TextFit.h"

#include <QGuiApplication>
#include <QImage>

#include "BenchHarness.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 600;

// Words of varying length, as a title made of group and variable names is.
QString Title(int length)
{
    static const char *words[] = {"Average", "Reading", "Score",   "of",         "Grade",     "4",       "Hispanic",
                                  "Girls",   "in",      "Lincoln", "Elementary", "2003-2004", "(cohort)"};
    QString title;
    for (int i = 0; title.size() < length; ++i)
        title += QString::fromLatin1(words[i % std::size(words)]) + QLatin1Char(' ');
    return title.left(length);
}

// The cut as it was: one character shorter at a time.
QString ElideOneAtATime(CDC *pDC, const QString &text, int width)
{
    if (TextInkWidth(pDC, text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    for (qsizetype n = text.size() - 1; n > 0; --n) {
        const QString cut = text.left(n).trimmed() + dots;
        if (TextInkWidth(pDC, cut) <= width)
            return cut;
    }
    return TextInkWidth(pDC, dots) <= width ? dots : QString();
}

void BM_ElideLongTitle(benchmark::State &state)
{
    QImage image(kWidth, 100, QImage::Format_RGB32);
    CDC dc(image);
    const QString title = Title(int(state.range(0)));
    const QString expected = ElideOneAtATime(&dc, title, kWidth);
    const QString cut = ElideText(&dc, title, kWidth);
    if (cut != expected || !cut.endsWith(QLatin1String("...")) || cut.size() < 20) {
        state.SkipWithError("the two cuts differ, or cut nothing real");
        return;
    }
    BenchHarness::Comparison timing("halving", {"one_at_a_time"});
    for (auto _ : state) {
        benchmark::DoNotOptimize(timing.System([&] { return ElideText(&dc, title, kWidth); }));
        benchmark::DoNotOptimize(timing.Alternative([&] { return ElideOneAtATime(&dc, title, kWidth); }));
    }
    state.counters["kept_chars"] = double(cut.size());
    timing.Report(state);
}
BENCHMARK(BM_ElideLongTitle)->Arg(250)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

JOV_BENCHMARK_MAIN(QGuiApplication)
