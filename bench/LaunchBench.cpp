/*
 * Times programs started as real processes on an X server of their own, and compares them with a
 * Qt hello-world or with the plain loops. Each benchmark builds a Stage and calibrates it, which
 * teaches it how a painted window looks; timing up to the paint depends on that. TimeStart then
 * measures a single start, and the Bench functions take medians over several and append result
 * rows to the context. The save benchmark instead drives one running program by key presses and
 * learns from inotify when its files are written.
 */
#include <stdlib.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/Baselines.h"
#include "bench/DisplayObserver.h"
#include "bench/Measure.h"
#include "bench/ObservedStart.h"
#include "bench/Workloads.h"
#include "bench/XServer.h"

namespace bench {

namespace {

constexpr double kMaxStartRatio = 1.2;
constexpr double kMaxListingRatio = 1.0;
constexpr double kMaxHugeRatio = 1.15;
constexpr double kMaxGrowth = 10.5;
constexpr double kMaxBytesPerFile = 1024;
constexpr double kMaxSaveRatio = 1.2;
// Caps the runs of the huge home: with 10 runs asked for it makes 3, with 2 it makes 2.
constexpr int kHugeRuns = 3;

constexpr std::uint32_t kTab = 0xff09;
constexpr std::uint32_t kReturn = 0xff0d;
// The small letter, because KeycodeOf compares only a key's first symbol; a capital A would
// normally not be found.
constexpr std::uint32_t kLetterA = 0x61;

// A runtime folder as a login makes it, removed at the end.
class RuntimeFolder {
  public:
    RuntimeFolder() {
        std::string pattern = "/tmp/sonvella-bench-runtime-XXXXXX";
        // mkdtemp gives the folder mode 0700, so that it is private to its user, as a runtime
        // folder has to be.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
        m_path = pattern;
    }
    ~RuntimeFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

// The display, the observer and what tells that each window has painted.
struct Stage {
    // The order of the members matters: session and display ask the server for its display name,
    // and session needs the runtime folder's path. Destruction runs in reverse, so the observer
    // disconnects before the server goes.
    XServer server;
    RuntimeFolder runtime;
    Session session{server.Display(), runtime.Path()};
    DisplayObserver display{server.Display()};
    WindowSight helloPainted;
    WindowSight rowsPainted;
};

Picture SettledPicture(Stage& stage, const std::string& path, const std::string& home) {
    // Lives for this call alone, so each picture comes from a start of its own.
    ObservedStart start(stage.display, path, home, stage.session);
    return start.SettledPicture();
}

// The hello-world has painted when it looks as it does at rest; the program's
// rows when its first row is there, as told by a window with an empty list and
// one with one song.
void Calibrate(Stage& stage, const BenchFolders& folders) {
    // Until these two assignments the sights are only default-made, so this has to run before a
    // start is timed by its paint.
    stage.helloPainted =
        WindowSight::Like(SettledPicture(stage, SONVELLA_HELLO_WORLD, folders.OneSong().real));
    stage.rowsPainted =
        WindowSight::Unlike(SettledPicture(stage, SONVELLA_PROGRAM, folders.EmptyList().real),
                            SettledPicture(stage, SONVELLA_PROGRAM, folders.OneSong().real));
}

struct StartTimes {
    double mapped;
    double painted;
    double residentBytes;  // once at rest; 0 unless asked for
};

StartTimes TimeStart(Stage& stage, const char* path, const std::string& home,
                     const WindowSight& painted, bool memory = false) {
    ObservedStart start(stage.display, path, home, stage.session);
    // Braces evaluate from left to right, so the map is awaited before the paint.
    StartTimes times{start.MappedAfter(), start.PaintedAfter(painted), 0};
    if (memory) {
        // Memory is read after both times are taken, so the wait for rest does not lengthen them.
        start.Program().WaitUntilIdle();
        times.residentBytes = static_cast<double>(start.Program().ResidentBytes());
    }
    return times;
}

// Every figure of one run; the medians over the runs after a warm-up run.
struct Runs {
    std::vector<std::vector<double>> figures;
    void Add(std::vector<double> run) { figures.push_back(std::move(run)); }
    double Median(std::size_t figure) const {
        std::vector<double> values;
        // Run 0 is the warm-up and is left out: with figures of four runs, the median is that of
        // runs 1 to 3. At least two runs must have been added.
        for (std::size_t run = 1; run < figures.size(); ++run)
            values.push_back(figures[run][figure]);
        return bench::Median(values);
    }
};

// The values are positions in the list that BenchStarts hands to Runs::Add, so a figure added or
// moved here has to move there too.
enum StartFigure {
    kHelloMapped,
    kHelloPainted,
    kOneSongMapped,
    kOneSongMemory,
    kMediumLoop,
    kMediumPainted,
    kMediumListing,  // from the map to the rows
    kLargeLoop,
    kLargePainted,
    kLargeListing,
    kLargeMemory,
};

void BenchStarts(Stage& stage, const BenchContext& context) {
    const BenchFolders& folders = context.folders;
    const SongSet& medium = folders.Medium();
    const SongSet& large = folders.Large();
    Runs runs;
    // One round more than context.runs, since Median drops the first. The starts and loops
    // alternate within a round, so that a slow spell of the machine tends to touch both sides of a
    // ratio.
    for (int run = 0; run <= context.runs; ++run) {
        const StartTimes hello =
            TimeStart(stage, SONVELLA_HELLO_WORLD, folders.OneSong().real, stage.helloPainted);
        const StartTimes oneSong =
            TimeStart(stage, SONVELLA_PROGRAM, folders.OneSong().real, stage.rowsPainted, true);
        // The loop reads the same trailers just before the start, which leaves them in the page
        // cache for it.
        const double mediumLoop = SecondsOf([&] { ReadTrailers(medium.real); });
        const StartTimes mediumStart =
            TimeStart(stage, SONVELLA_PROGRAM, medium.real, stage.rowsPainted);
        const double largeLoop = SecondsOf([&] { ReadTrailers(large.real); });
        const StartTimes largeStart =
            TimeStart(stage, SONVELLA_PROGRAM, large.real, stage.rowsPainted, true);
        runs.Add({hello.mapped, hello.painted, oneSong.mapped, oneSong.residentBytes, mediumLoop,
                  mediumStart.painted, mediumStart.painted - mediumStart.mapped, largeLoop,
                  largeStart.painted, largeStart.painted - largeStart.mapped,
                  largeStart.residentBytes});
    }
    const std::string real = " from a real start";
    context.rows.push_back(RatioRow("start: the window mapped, next to a Qt hello-world's" + real,
                                    {runs.Median(kOneSongMapped), runs.Median(kHelloMapped)},
                                    kMaxStartRatio));
    // The baseline is a bare Qt window plus the bare reading. If the hello-world paints after 0.10
    // s and the loop takes 0.02 s, rows painted after 0.108 s give a ratio of 0.9.
    const auto listing = [&](StartFigure painted, StartFigure loop) {
        return PairedMedians{runs.Median(painted), runs.Median(kHelloPainted) + runs.Median(loop)};
    };
    const std::string home = "a home of ";
    const std::string next = " songs, warm: rows painted, next to a hello-world and the loop";
    context.rows.push_back(RatioRow(home + Count(medium.Files()) + next + real,
                                    listing(kMediumPainted, kMediumLoop),
                                    kMaxListingRatio));
    // Growth compares only the time from map to rows, so the fixed cost of starting does not hide
    // how the listing scales. A listing of 10 ms for the medium home and 95 ms for the large one
    // gives 9.5.
    const Growth growth{large.Files(), medium.Files(),
                        runs.Median(kLargeListing) / runs.Median(kMediumListing), kMaxGrowth};
    context.rows.push_back(RatioRow(home + Count(large.Files()) + next + real +
                                        "; growth from the map to the rows",
                                    listing(kLargePainted, kLargeLoop), kMaxListingRatio,
                                    growth));
    // Subtracting the one-song home removes what the program needs anyway, and with it one file,
    // hence the division by one less. For 1001 songs and 512000 bytes more, that is 512 bytes per
    // file. The large set must hold more than one song.
    const double bytesPerFile = (runs.Median(kLargeMemory) - runs.Median(kOneSongMemory)) /
                                static_cast<double>(large.Files() - 1);
    context.rows.push_back(MemoryRow("memory per listed file: resident memory over a home of one"
                                     " song's" +
                                         real,
                                     bytesPerFile, kMaxBytesPerFile));
}

void BenchHugeStart(Stage& stage, const BenchContext& context) {
    const SongSet& huge = context.folders.Huge();
    const unsigned threads = std::thread::hardware_concurrency();
    const PairedMedians times = MeasurePair(
        std::min(context.runs, kHugeRuns),
        [&] { return TimeStart(stage, SONVELLA_PROGRAM, huge.real, stage.rowsPainted).painted; },
        [&] { return SecondsOf([&] { ReadTrailersInParallel(huge.real, threads); }); });
    context.rows.push_back(RatioRow("a home of " + Count(huge.Files()) +
                                        " small songs, warm: rows painted, next to a reader of " +
                                        std::to_string(threads) + " threads from a real start",
                                    times, kMaxHugeRatio));
}

// Counts the writes that end in the folder, as each file written is closed.
class WriteCounter {
  public:
    // Counting begins here; writes that ended earlier are not seen. m_fd is declared before
    // m_watch because the watch is added to it, and if the first call fails the second fails too,
    // so one check covers both.
    explicit WriteCounter(const std::string& realFolder)
        : m_fd(inotify_init1(IN_CLOEXEC)),
          m_watch(inotify_add_watch(m_fd, realFolder.c_str(), IN_CLOSE_WRITE)) {
        if (m_fd < 0 || m_watch < 0) throw std::runtime_error("cannot watch " + realFolder);
    }
    // Closing the descriptor removes its watch as well.
    ~WriteCounter() { close(m_fd); }
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;

    // Returns once `files` writes have ended since the last call.
    void WaitFor(int files) {
        alignas(inotify_event) char buffer[64 * 1024];
        int ended = 0;
        while (ended < files) {
            // Blocks until there is at least one event and returns whole events, often several.
            // There is no deadline, so the caller must be sure that enough writes will come.
            // Events of the last batch beyond the number asked for are dropped.
            const ssize_t size = read(m_fd, buffer, sizeof buffer);
            if (size <= 0) throw std::runtime_error("cannot read the folder's writes");
            for (const char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // The mask is checked because inotify also reports things nobody asked for, such
                // as an overflow of its queue.
                ended += (event->mask & IN_CLOSE_WRITE) ? 1 : 0;
                // Events vary in length: a fixed part of 16 bytes is followed by len bytes of
                // name, padding included. A name padded to 16 puts the next event 32 bytes on.
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

  private:
    int m_fd;
    int m_watch;
};

// "Save tag" as a user gives it: Tab into the list, Ctrl+A, Tab into the Title
// field, Enter; timed from the Enter key's press until the last file is written.
void BenchSaveFromKeys(Stage& stage, const BenchContext& context) {
    const SongSet& set = context.folders.Saved();
    const std::vector<std::string> names = SongNames(set.real);
    ObservedStart start(stage.display, SONVELLA_PROGRAM, set.real, stage.session);
    // The time is not used; the call holds the keys back until the rows are there to be selected.
    start.PaintedAfter(stage.rowsPainted);
    stage.display.Focus(start.Window());
    stage.display.PressKey(kTab);
    stage.display.PressKey(kLetterA, true);
    stage.display.PressKey(kTab);
    // The program has to finish with the selection first, or that work would count as part of the
    // first save.
    start.Program().WaitUntilIdle();
    WriteCounter writes(set.real);
    const auto save = [&] {
        const double seconds = SecondsOf([&] {
            stage.display.PressKey(kReturn);
            writes.WaitFor(set.Files());
        });
        // Outside the timing: what the program still does after its last write must not slow the
        // loop that is measured next.
        start.Program().WaitUntilIdle();
        return seconds;
    };
    const auto loop = [&] {
        const double seconds = SecondsOf([&] { RewriteTrailers(set.real, names); });
        // The loop's own writes raise the same events. They are taken out here, after its time is
        // read, or the next save would count them and seem finished too early.
        writes.WaitFor(set.Files());
        return seconds;
    };
    const PairedMedians times = MeasurePair(context.runs, save, loop);
    context.rows.push_back(RatioRow("\"Save tag\" into " + Count(set.Files()) +
                                        " selected files, from the Enter key's press until the "
                                        "last write, from a real start",
                                    times, kMaxSaveRatio));
}

}  // namespace

void BenchRealStart(BenchContext& context) {
    // Each benchmark has a server and a calibration of its own, so it can run without the others.
    Stage stage;
    Calibrate(stage, context.folders);
    BenchStarts(stage, context);
}

void BenchRealStartHuge(BenchContext& context) {
    Stage stage;
    Calibrate(stage, context.folders);
    BenchHugeStart(stage, context);
}

void BenchRealStartSave(BenchContext& context) {
    Stage stage;
    Calibrate(stage, context.folders);
    BenchSaveFromKeys(stage, context);
}

}  // namespace bench
