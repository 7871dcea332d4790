// OCR speed: our engine library (loaded once, its models kept) recognising a set of generated
// pages of text into plain text, beside the tesseract command line on the same pictures, once
// with one process per page and once with one process for the list of pages. OMP_THREAD_LIMIT=1
// on both. The figure is seconds per page. Also the cost that the resident load of the engine
// library at start adds (dlopen of the library in a fresh process, measured in a child).
// The engine is run again in the program's state, in a child per run: the OpenMP runtime loaded
// before the engine with no thread limit (as the video libraries load it before main) and
// OMP_THREAD_LIMIT=1 set only afterwards; its figure beside ours of the same work (goal: within
// 1.3 times). Wall and CPU time per page are shown for both.
// Measured on the loaded 8-core build machine (load average about 25; release build; medians of
// 5 runs of 4 pages of 10 lines, DejaVu Sans 34 px):
//   ours 2.45 s/page; tesseract with the list of pages 2.57 s/page (ratio 0.95), one process per
//   page 3.20 s/page (ratio 0.77); the resident load adds 250 ms to the start (median of 9).
// The program's state on two cores (taskset -c 0,1), release build, the machine shared with other
// builds and benchmarks (load average 13 to 15 on its 8 cores):
//   before the engine held Tesseract to its own thread: ours 1.11 s/page (CPU 1.11), runtime
//   loaded first 2.81 s/page (CPU 2.81), ratio 2.52; the whole bench under
//   LD_PRELOAD=libgomp.so.1 gave ours 2.69 s/page.
//   after: ours 1.02 / 1.18 / 0.83 s/page, runtime loaded first 0.96 / 1.17 / 0.86 s/page
//   (CPU time no more than wall), ratios 0.94 / 0.99 / 1.04 in three runs; the whole bench
//   under LD_PRELOAD=libgomp.so.1 gave ours 1.19 s/page against 1.23 without it.
#include "medianreporter.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <map>
#include <string>
#include <vector>

#include "ocr/include/frengine.h"
#include "../tests/ocr/ocrpictures.h"

namespace {

constexpr int kPages = 4;

const QStringList& pictures()
{
    static QTemporaryDir dir;
    static QStringList paths;
    if (paths.isEmpty()) {
        const QStringList words{"camera", "document", "gallery", "picture", "quokka", "marmalade", "harbour",
                                "xylophone", "recognition", "engine", "zebra", "crossing", "lantern", "meadow"};
        for (int page = 0; page < kPages; ++page) {
            QStringList lines;
            for (int line = 0; line < 10; ++line) {
                QStringList text;
                for (int w = 0; w < 6; ++w)
                    text << words[(page * 7 + line * 3 + w * 5) % words.size()];
                text << QString::number(1000 + page * 97 + line * 13);
                lines << text.join(' ');
            }
            paths << dir.path() + QString("/page%1.png").arg(page);
            writeTextPicture(paths.last(), lines, "DejaVu Sans", 34);
        }
    }
    return paths;
}

BSTR engineString(const QString& text)
{
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), UINT(text.size()));
}

struct Engine
{
    void* library = nullptr;
    IEngine* engine = nullptr;
    Engine()
    {
        library = dlopen(LUMADESK_ENGINE_LIBRARY, RTLD_NOW);
        auto get = library ? reinterpret_cast<GetEngineObjectExFunc>(dlsym(library, "GetEngineObjectEx")) : nullptr;
        if (get)
            get(nullptr, &engine);
    }
};

Engine& engine()
{
    static Engine instance;
    return instance;
}

// One document of the pages written as text; false on any failure.
bool recognise(const QString& output, const QStringList& pages = pictures())
{
    IEngine* e = engine().engine;
    IImagePreparationOptions* image = nullptr;
    IDocumentProcessingOptions* processing = nullptr;
    IPageProcessingOptions* page = nullptr;
    IRecognitionOptions* recognition = nullptr;
    IDocument* document = nullptr;
    ITextExportOptions* text = nullptr;
    bool ok = e && e->CreateImagePreparationOptions(&image) >= 0 && e->CreateDocumentProcessingOptions(&processing) >= 0
              && processing->GetPageProcessingOptions(&page) >= 0 && page->GetRecognitionOptions(&recognition) >= 0;
    if (ok) {
        BSTR languages = engineString("English");
        ok = recognition->SetLanguages(languages) >= 0 && e->CreateDocument(&document) >= 0;
        SysFreeString(languages);
    }
    for (int i = 0; ok && i < pages.size(); ++i) {
        BSTR path = engineString(pages.at(i));
        ok = document->AddImageFile(path, image, nullptr) >= 0;
        SysFreeString(path);
    }
    if (ok) {
        BSTR path = engineString(output);
        ok = document->Process(processing) >= 0 && e->CreateTextExportOptions(&text) >= 0
             && document->Export(path, 6, text) >= 0;
        SysFreeString(path);
    }
    if (document)
        document->Close();
    for (IUnknownBase* object : std::initializer_list<IUnknownBase*>{text, document, recognition, page, processing, image}) {
        if (object)
            object->Release();
    }
    return ok;
}

void ours(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!recognise(dir.path() + "/warm.txt"))   // the models load once, as in the program
        state.SkipWithError("engine failed");
    for (auto _ : state) {
        if (!recognise(dir.path() + "/ours.txt"))
            state.SkipWithError("engine failed");
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

void commandLinePerPage(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        for (const QString& picture : pictures()) {
            QProcess tesseract;
            tesseract.start("tesseract", {picture, dir.path() + "/cli"});
            if (!tesseract.waitForFinished(600000) || tesseract.exitCode() != 0)
                state.SkipWithError("tesseract failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

void commandLineList(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile list(dir.path() + "/pages.txt");
    if (!list.open(QIODevice::WriteOnly))
        state.SkipWithError("list not written");
    list.write((pictures().join('\n') + '\n').toUtf8());
    list.close();
    for (auto _ : state) {
        QProcess tesseract;
        tesseract.start("tesseract", {list.fileName(), dir.path() + "/cli"});
        if (!tesseract.waitForFinished(600000) || tesseract.exitCode() != 0)
            state.SkipWithError("tesseract failed");
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

// The child: the program's state, where the video libraries load the OpenMP runtime before main,
// with no thread limit, and the program sets OMP_THREAD_LIMIT=1 afterwards, before it loads the
// engine. Recognises the first page once (the models load), then prints the microseconds of wall
// and of CPU time that one recognition of the pages takes.
int libgompFirstChild(const QStringList& pages)
{
    qunsetenv("OMP_THREAD_LIMIT");
    if (!dlopen("libgomp.so.1", RTLD_NOW | RTLD_GLOBAL))
        return 1;
    qputenv("OMP_THREAD_LIMIT", "1");
    QTemporaryDir dir;
    if (pages.isEmpty() || !recognise(dir.path() + "/warm.txt", pages.mid(0, 1)))
        return 1;
    timespec cpuStart{}, cpuEnd{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
    const auto start = std::chrono::steady_clock::now();
    if (!recognise(dir.path() + "/ours.txt", pages))
        return 1;
    const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
    const long long cpu = (cpuEnd.tv_sec - cpuStart.tv_sec) * 1000000LL + (cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1000;
    std::printf("%lld %lld\n", static_cast<long long>(wall.count()), cpu);
    return 0;
}

std::vector<double>& libgompFirstCpu()
{
    static std::vector<double> seconds;
    return seconds;
}

void oursLibgompFirst(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), QStringList{"--libgomp-first-child"} + pictures());
        if (!child.waitForFinished(1200000) || child.exitCode() != 0) {
            state.SkipWithError("child failed");
            continue;
        }
        const QList<QByteArray> micros = child.readAllStandardOutput().trimmed().split(' ');
        if (micros.size() != 2) {
            state.SkipWithError("child said nothing");
            continue;
        }
        state.SetIterationTime(micros[0].toDouble() / 1e6);
        libgompFirstCpu().push_back(micros[1].toDouble() / 1e6);
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The child: microseconds that a dlopen of the engine library takes in a fresh process, as the
// resident load at start does it.
int residentLoadChild()
{
    const auto start = std::chrono::steady_clock::now();
    void* handle = dlopen(LUMADESK_ENGINE_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%lld\n", static_cast<long long>(micros.count()));
    return handle ? 0 : 1;
}

void residentLoad(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--resident-load-child"});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError("child failed");
            continue;
        }
        state.SetIterationTime(child.readAllStandardOutput().trimmed().toDouble() / 1e6);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--resident-load-child")
        return residentLoadChild();
    if (argc > 1 && std::string(argv[1]) == "--libgomp-first-child") {
        QStringList pages;
        for (int i = 2; i < argc; ++i)
            pages << QString::fromLocal8Bit(argv[i]);
        return libgompFirstChild(pages);
    }
    qputenv("OMP_THREAD_LIMIT", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    pictures();
    benchmark::RegisterBenchmark("ours/engine_text", &ours)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("ours/engine_text_libgomp_first", &oursLibgompFirst)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("ref/tesseract_cli_list", &commandLineList)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("ref/tesseract_cli_per_page", &commandLinePerPage)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("start/resident_load", &residentLoad)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double ours = benchMedians()["ours/engine_text"] / kPages;
    const double list = benchMedians()["ref/tesseract_cli_list"] / kPages;
    const double perPage = benchMedians()["ref/tesseract_cli_per_page"] / kPages;
    std::printf("\nMedians, %d pages of text, one thread each\n", kPages);
    std::printf("ours (engine)           %8.3f s/page\n", ours);
    const double first = benchMedians()["ours/engine_text_libgomp_first"] / kPages;
    std::printf("  CPU                   %8.3f s/page\n", benchCpuMedians()["ours/engine_text"] / kPages);
    std::printf("ours, OpenMP runtime loaded first %5.3f s/page   ratio %.2f to ours\n", first,
                ours > 0 ? first / ours : 0.0);
    std::printf("  CPU                   %8.3f s/page\n", median(libgompFirstCpu()) / kPages);
    std::printf("tesseract, list of pages %7.3f s/page   ratio %.2f\n", list, list > 0 ? ours / list : 0.0);
    std::printf("tesseract, one per page %8.3f s/page   ratio %.2f\n", perPage, perPage > 0 ? ours / perPage : 0.0);
    std::printf("resident load at start  %8.1f ms (median)\n", benchMedians()["start/resident_load"] * 1000);
    return 0;
}
