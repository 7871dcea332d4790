// OCR speed: our engine library (loaded once, its models kept) recognising a set of generated
// pages of text into plain text, beside the headline reference: libtesseract in this process, set
// up as the engine sets it up (English, LSTM, automatic page layout, one thread), warm (models
// loaded, one page read before the timing), each page read from its file and the text of all
// written to one file. For information, the tesseract command line on the same pictures, once
// with one process per page and once with one process for the list of pages (each process loads
// its models again, which the program never does). OMP_THREAD_LIMIT=1 for all. The figure is
// seconds per page, wall and CPU. Also the cost that the resident load of the engine library at
// start adds (dlopen of the library in a fresh process, bench_ocr_load).
// The engine is run again in the program's state, in a child per run: the OpenMP runtime loaded
// before the engine with no thread limit (as the video libraries load it before main) and
// OMP_THREAD_LIMIT=1 set only afterwards; its figure beside ours of the same work (goal: within
// 1.3 times).
// The repetitions of all cases run in random interleaving (7 of ours and of the reference).
// Run: taskset -c 0,1 build/bench/bench_ocr
//
// Measured 2026-12-18 on an 8-core AMD EPYC (family 25) under KVM shared with other builds and
// benchmarks (load average 29-36), Release, taskset -c 0,1, two processes; 4 pages of 10 lines,
// DejaVu Sans 34 px:
//   ours / libtesseract in process, warm: 1.04 and 0.99 (wall; ours 0.45-0.53 s/page, the
//     reference 0.46-0.51), CPU 0.99 and 0.98 (0.44-0.46 s/page on both sides).
//   the program's state / ours: 0.93 and 1.07.
//   information: the command line with the list of pages 0.51-0.56 s/page (ours / it 0.88-0.95),
//     one process per page 0.63-1.09 s/page (ours / it 0.49-0.71).
//   the resident load: 15-21 ms (median of 9 a process).
// Seconds per page follow the CPU kind; the ratios, both sides running the same library, should
// hold elsewhere.
#include "medianreporter.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <map>
#include <memory>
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

// The reference: libtesseract in this process, set up as the engine sets it up (English, LSTM,
// automatic page layout, OpenMP held to the calling thread), warm: the models loaded and one page
// read before the timing starts. Each page is read from its file and recognised, and the text of
// all pages is written to one file, as the engine exports it.
class WarmTesseract
{
public:
    WarmTesseract()
    {
        const std::vector<std::string> names{"debug_file"};
        const std::vector<std::string> values{"/dev/null"};
        m_ok = m_api.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) == 0;
        if (m_ok) {
            m_api.SetPageSegMode(tesseract::PSM_AUTO);
            m_ok = !text(pictures().mid(0, 1)).empty();
        }
    }

    bool ok() const { return m_ok; }

    std::string text(const QStringList& pages)
    {
        const int levels = omp_get_max_active_levels();
        omp_set_max_active_levels(0);
        std::string all;
        for (const QString& page : pages) {
            Pix* pix = pixRead(QFile::encodeName(page).constData());
            if (!pix) {
                all.clear();
                break;
            }
            m_api.SetImage(pix);
            std::unique_ptr<char[]> recognised(m_api.GetUTF8Text());
            if (recognised)
                all += recognised.get();
            pixDestroy(&pix);
        }
        m_api.Clear();
        omp_set_max_active_levels(levels);
        return all;
    }

private:
    tesseract::TessBaseAPI m_api;
    bool m_ok = false;
};

void libtesseractWarm(benchmark::State& state)
{
    static WarmTesseract tess;
    if (!tess.ok())
        state.SkipWithError("tesseract failed");
    QTemporaryDir dir;
    for (auto _ : state) {
        const std::string text = tess.text(pictures());
        QFile out(dir.path() + "/ref.txt");
        if (text.empty() || !out.open(QIODevice::WriteOnly) || out.write(text.data(), qint64(text.size())) < 0)
            state.SkipWithError("tesseract failed");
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
        // This program links libtesseract, so the runtime loads as the child starts: without a
        // limit in its environment, as in the program.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("OMP_THREAD_LIMIT");
        child.setProcessEnvironment(environment);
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

void residentLoad(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess child;
        // A program of its own: this one links libtesseract, which the load would then find loaded.
        child.start(QCoreApplication::applicationDirPath() + "/bench_ocr_load", QStringList());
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
    InterleavedArguments args(argc, argv);
    benchmark::Initialize(args.count(), args.values());
    pictures();
    engine();
    const auto repeated = [](benchmark::internal::Benchmark* b, bool manual, int repetitions) {
        b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repetitions)->ReportAggregatesOnly(true);
        if (manual)
            b->UseManualTime();
        else
            b->UseRealTime();
    };
    repeated(benchmark::RegisterBenchmark("ours/engine_text", &ours), false, 7);
    repeated(benchmark::RegisterBenchmark("ref/libtesseract_warm", &libtesseractWarm), false, 7);
    repeated(benchmark::RegisterBenchmark("ours/engine_text_libgomp_first", &oursLibgompFirst), true, 5);
    repeated(benchmark::RegisterBenchmark("info/tesseract_cli_list", &commandLineList), false, 5);
    repeated(benchmark::RegisterBenchmark("info/tesseract_cli_per_page", &commandLinePerPage), false, 5);
    repeated(benchmark::RegisterBenchmark("start/resident_load", &residentLoad), true, 9);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double ours = benchMedians()["ours/engine_text"] / kPages;
    const double warm = benchMedians()["ref/libtesseract_warm"] / kPages;
    const double list = benchMedians()["info/tesseract_cli_list"] / kPages;
    const double perPage = benchMedians()["info/tesseract_cli_per_page"] / kPages;
    const double first = benchMedians()["ours/engine_text_libgomp_first"] / kPages;
    const auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; };
    std::printf("\nMedians, %d pages of text, one thread each, wall time per page\n", kPages);
    std::printf("ours (engine)                      %7.3f s/page  CPU %.3f\n", ours,
                benchCpuMedians()["ours/engine_text"] / kPages);
    std::printf("libtesseract in process, warm      %7.3f s/page  CPU %.3f\n", warm,
                benchCpuMedians()["ref/libtesseract_warm"] / kPages);
    std::printf("ours / libtesseract in process:    %7.2f   (the headline)\n", ratio(ours, warm));
    std::printf("ours, OpenMP runtime loaded first  %7.3f s/page  CPU %.3f  ratio %.2f to ours (goal <= 1.3)\n",
                first, medianOf(libgompFirstCpu()) / kPages, ratio(first, ours));
    std::printf("information: tesseract command line, list of pages %7.3f s/page  ours / it %.2f\n", list,
                ratio(ours, list));
    std::printf("information: tesseract command line, one per page  %7.3f s/page  ours / it %.2f\n", perPage,
                ratio(ours, perPage));
    std::printf("resident load at start             %7.1f ms (median)\n", benchMedians()["start/resident_load"] * 1000);
    return 0;
}
