/*
 * Turns a list of input files into output files on several threads, where one failing input does
 * not stop the rest. runBatch first fixes every output path through batchOutputPath and marks
 * clashes before a thread starts, so the workers read those lists without a lock. The workers
 * share an atomic index and one BatchReport, whose mutex guards the counters and the error stream.
 * The overall result is read after the threads are joined.
 */
#include "cli/BatchConvert.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace tl {

std::string batchOutputPath(const std::string& input, const std::string& outDir, const std::string& kind) {
    const std::string::size_type slash = input.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : input.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    const std::string::size_type dot = name.find_last_of('.');
    // Just the last extension goes, so a.tar.gz becomes a.tar, and a name whose one dot comes
    // first, such as .photo, is kept whole.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    if (outDir.empty()) return folder + name + kind;
    return outDir + (outDir.back() == '/' ? "" : "/") + name + kind;
}

namespace {

// Reports failures and progress from every worker, one whole line at a time.
class BatchReport {
public:
    BatchReport(CliStreams streams, size_t total) : streams_(streams), total_(total) {}

    void failed(const std::string& why) {
        std::lock_guard lock(mutex_);
        clearProgress();
        streams_.err << "tesselink-cli: " << why << '\n';
        ++done_;
        anyFailed_ = true;
        showProgress();
    }
    void converted() {
        std::lock_guard lock(mutex_);
        ++done_;
        showProgress();
    }
    void finish() {
        std::lock_guard lock(mutex_);
        clearProgress();
        streams_.err.flush();
    }
    // Takes no lock, so it may be called once the workers have been joined, as runBatch does.
    bool anyFailed() const { return anyFailed_; }

private:
    void showProgress() {
        if (!streams_.errIsTerminal) return;
        streams_.err << "\rconverted " << done_ << " of " << total_ << std::flush;
        shown_ = true;
    }
    void clearProgress() {
        // Returns to the first column and erases the line, so that an error message does not land
        // on leftover progress text.
        if (shown_) streams_.err << "\r\033[K";
        shown_ = false;
    }

    CliStreams streams_;
    size_t total_;
    size_t done_ = 0;
    bool shown_ = false;
    bool anyFailed_ = false;
    std::mutex mutex_;
};

}  // namespace

bool runBatch(const std::vector<std::string>& inputs, const std::string& outDir, const ConvertSettings& settings,
              CliStreams streams) {
    // Two inputs with the same name (a.png, a.gif) would write one output;
    // the later ones are refused instead of overwriting the first.
    std::vector<std::string> outputs(inputs.size());
    std::vector<std::string> clash(inputs.size());
    std::map<std::string, size_t> firstWith;
    for (size_t i = 0; i < inputs.size(); ++i) {
        outputs[i] = batchOutputPath(inputs[i], outDir, settings.kind);
        // emplace leaves an existing entry alone, so firstWith keeps the first index for a path.
        // With a.png, a.gif and kind .ico, index 1 finds index 0 under a.ico and gets the clash
        // text.
        const auto [it, fresh] = firstWith.emplace(outputs[i], i);
        if (!fresh) clash[i] = inputs[i] + ": " + outputs[i] + " is already the output of " + inputs[it->second];
        else if (outputs[i] == inputs[i]) clash[i] = inputs[i] + ": the output would replace the input";
    }

    BatchReport report(streams, inputs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < inputs.size(); i = next++) {
            if (!clash[i].empty()) {
                report.failed(clash[i]);
                continue;
            }
            try {
                convertFile(inputs[i], outputs[i], settings);
                report.converted();
            } catch (const CliFailure& e) {
                report.failed(e.why);
            }
        }
    };
    // hardware_concurrency may return 0, hence the floor of 1. The calling thread is one of the
    // workers, so the pool loop starts at 1: four workers mean three new threads.
    const size_t workers =
        std::min<size_t>(inputs.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (size_t w = 1; w < workers; ++w) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    report.finish();
    return !report.anyFailed();
}

}  // namespace tl
