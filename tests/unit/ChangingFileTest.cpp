// A table file that another program writes while it is opened: rewritten in place (as `cat new >
// old` or `cp` do), or replaced whole (as `mv` does). The load reads one whole version of the
// file, the old or the new, or says that it changed while it was read; never that the file
// cannot be opened, and never a mix or a half.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "TableDocument.h"
#include "support/TestFiles.h"
#include "support/Workbench.h"
#include "units/ReadFile.h"

namespace verilune {
namespace {

using namespace testing_support;

// The system's calls, with a writer's step done to the file at chosen moments: before the n-th
// read, before the n-th look at the path (each counted from 1 over one load, its attempts
// included), or while the reader waits.
class WriterAtMoments : public FileReadCalls {
public:
    using Step = std::function<void()>;
    std::map<int, Step> beforeRead;
    std::map<int, Step> beforeLook;
    std::map<int, Step> whileWaiting;

    int Stat(const char* path, struct stat& info) const override {
        Run(beforeLook, ++looks_);
        return FileReadCalls::Stat(path, info);
    }
    ssize_t ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) const override {
        Run(beforeRead, ++reads_);
        return FileReadCalls::ReadAt(fd, buffer, size, offset);
    }
    void Wait(std::chrono::milliseconds) const override { Run(whileWaiting, ++waits_); }

private:
    static void Run(const std::map<int, Step>& steps, int count) {
        if (const auto step = steps.find(count); step != steps.end()) {
            step->second();
        }
    }
    mutable int looks_ = 0;
    mutable int reads_ = 0;
    mutable int waits_ = 0;
};

// A file replaced by another of the same folder, as `mv` does: the path names the new file at
// once, and the old one lives on for whoever has it open.
void ReplaceWhole(const std::string& path, const std::string& bytes) {
    const std::string fresh = path + ".new";
    WriteBytes(fresh, bytes);
    ASSERT_EQ(std::rename(fresh.c_str(), path.c_str()), 0);
}

class ChangingFile : public testing::Test {
protected:
    void SetUp() override { WriteBytes(path, older); }

    void ExpectLoaded(const std::string& condition, const std::string& marks) {
        EXPECT_EQ(table.mmoConditions2.Text(), condition + "\r\n");
        EXPECT_EQ(RowsOf(table.sgrActions), (std::vector<std::string>{marks}));
        EXPECT_FALSE(table.Modified());
    }

    TempFolder folder;
    TableDocument document;
    TfrmDecisionTable& table = document.table;
    const std::string path = folder.File("table.dtf");
    const std::string older = TableFileText("Older", "X-");
    const std::string newer = TableFileText("Newer", "-X");
    const std::string emptied;
    const std::string halfWritten = newer.substr(0, newer.size() / 2);
};

// The writer empties the file, then takes its time for the new bytes. The reader that sees the
// empty or the half-written file after seeing the file change waits for the writer instead of
// refusing what it read as no table.
TEST_F(ChangingFile, AFileRewrittenInPlaceOpensAsItsNewVersion) {
    const auto write = [this](const std::string& bytes) {
        return [=] { WriteBytes(path, bytes); };
    };
    const struct {
        const char* name;
        std::function<void(WriterAtMoments&)> script;
    } cases[] = {
        {"emptied at the first read, written before the third opening",
         [&](WriterAtMoments& calls) {
             calls.beforeRead[1] = write(emptied);
             calls.beforeLook[3] = write(newer);
         }},
        {"emptied at the first read, written while the reader waits",
         [&](WriterAtMoments& calls) {
             calls.beforeRead[1] = write(emptied);
             calls.whileWaiting[1] = write(newer);
         }},
        {"half written at the first read, finished while the reader waits",
         [&](WriterAtMoments& calls) {
             calls.beforeRead[1] = write(halfWritten);
             calls.whileWaiting[1] = write(newer);
         }},
        {"half written at the first read, finished after the second read",
         [&](WriterAtMoments& calls) {
             calls.beforeRead[1] = write(halfWritten);
             calls.whileWaiting[2] = write(newer);
         }},
    };
    for (const auto& scripted : cases) {
        SCOPED_TRACE(scripted.name);
        WriteBytes(path, older);
        WriterAtMoments calls;
        scripted.script(calls);
        table.LoadTable(path, calls);
        ExpectLoaded("Newer", "-X");
    }
}

// A file left empty by a writer that never comes back is refused as having changed, not as a
// file that is no table: it was seen to change.
TEST_F(ChangingFile, AFileEmptiedForGoodIsReportedAsChanged) {
    WriterAtMoments calls;
    calls.beforeRead[1] = [this] { WriteBytes(path, emptied); };
    ExpectRefused(
        document, [&] { table.LoadTable(path, calls); },
        "The file " + path + " changed while it was read.");
}

// A writer that has written half the file and stops, holding it open, for longer than any pause
// of the reader: what was read is a piece of what it writes, however unchanged it stays. Once
// the writer has closed it, the same bytes are the file, and open as what they hold.
TEST_F(ChangingFile, AHalfWrittenFileIsNotTakenWhileItsWriterHoldsItOpen) {
    const int writer = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, halfWritten.data(), halfWritten.size()),
              static_cast<ssize_t>(halfWritten.size()));
    {
        const ReadableFile probe(path, FileReadCalls::System());
        if (!probe.BeingWritten()) {
            ::close(writer);
            GTEST_SKIP() << "the system cannot tell whether a file is open for writing here";
        }
    }
    // The pauses pass at once: the writer does not come back during them.
    const WriterAtMoments calls;
    ExpectRefused(
        document, [&] { table.LoadTable(path, calls); },
        "The file " + path + " changed while it was read.");
    ::close(writer);
    EXPECT_NO_THROW(table.LoadTable(path, calls));
}

// Each read finds the path replaced by another version: every attempt reads one file that did
// not change, the one it opened, so the first attempt's version is the table.
TEST_F(ChangingFile, AFileReplacedWholeDuringTheReadOpensAsTheVersionOpened) {
    class ReplacedAtEveryRead : public FileReadCalls {
    public:
        ReplacedAtEveryRead(std::string path, std::string bytes)
            : path_(std::move(path)), bytes_(std::move(bytes)) {}
        ssize_t ReadAt(int fd, char* buffer, std::size_t size,
                       std::uint64_t offset) const override {
            ReplaceWhole(path_, bytes_);
            return FileReadCalls::ReadAt(fd, buffer, size, offset);
        }

    private:
        std::string path_;
        std::string bytes_;
    };
    const ReplacedAtEveryRead calls(path, newer);
    table.LoadTable(path, calls);
    ExpectLoaded("Older", "X-");
}

// A table of 14 conditions (16,384 rules, a quarter of a megabyte), each action mark the same.
std::string LargerTable(const std::string& firstCondition, char mark) {
    constexpr int Conditions = 14;
    const std::string rules(std::size_t{1} << Conditions, 'Y');
    std::string text = "<DecisionTable>\r\n<ConditionList>\r\n";
    for (int c = 0; c < Conditions; ++c) {
        text += "<ConditionItem>" + (c == 0 ? firstCondition : "C") + "</ConditionItem>\r\n";
    }
    text += "</ConditionList>\r\n<ActionList>\r\n<ActionItem>A</ActionItem>\r\n</ActionList>\r\n";
    text += "<DecisionGrid>\r\n";
    for (int c = 0; c < Conditions; ++c) {
        text += "<DecisionRow>" + rules + "</DecisionRow>\r\n";
    }
    text += "</DecisionGrid>\r\n<ActionGrid>\r\n<ActionRow>" + std::string(rules.size(), mark) +
            "</ActionRow>\r\n</ActionGrid>\r\n</DecisionTable>\r\n";
    return text;
}

// The system's calls, with the reader's pause for a writer lasting at least until the rewrite
// under way is done. The load takes a file that stayed as read for its pause; the test's writer
// stops part way for microseconds, but a loaded machine can leave its thread unscheduled for
// longer than that pause, and the half it left would then rightly be taken.
class PauseOutlastsARewrite : public FileReadCalls {
public:
    explicit PauseOutlastsARewrite(std::mutex& rewriting) : rewriting_(rewriting) {}
    void Wait(std::chrono::milliseconds time) const override {
        FileReadCalls::Wait(time);
        const std::lock_guard<std::mutex> rewriteDone(rewriting_);
    }

private:
    std::mutex& rewriting_;
};

// A second thread rewrites the file between two versions while this one opens it again and
// again: in place, emptying it first and writing it in two pieces, or by replacing it whole.
class ConcurrentWriter : public ChangingFile, public testing::WithParamInterface<bool> {
protected:
    std::mutex rewriting;
    const PauseOutlastsARewrite calls{rewriting};
    const std::string larger = LargerTable("Older", 'X');
    const std::string largerNewer = LargerTable("Newer", '-');

    void Rewrite(const std::string& bytes) {
        const std::lock_guard<std::mutex> whole(rewriting);
        if (GetParam()) {
            ReplaceWhole(path, bytes);
            return;
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const std::size_t half = bytes.size() / 2;
        EXPECT_EQ(::write(fd, bytes.data(), half), static_cast<ssize_t>(half));
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        EXPECT_EQ(::write(fd, bytes.data() + half, bytes.size() - half),
                  static_cast<ssize_t>(bytes.size() - half));
        ::close(fd);
    }
};

TEST_P(ConcurrentWriter, EveryOpenReadsOneWholeVersion) {
    WriteBytes(path, larger);
    constexpr int Rewrites = 200;
    std::atomic<int> rewritten{0};
    std::thread writer([&] {
        for (int version = 0; version < Rewrites; ++version) {
            Rewrite(version % 2 == 0 ? largerNewer : larger);
            rewritten = version + 1;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    std::map<std::string, int> outcomes;
    while (rewritten < Rewrites) {
        try {
            table.LoadTable(path, calls);
            ++outcomes[table.mmoConditions2.Text().substr(0, 5) + " " +
                       std::to_string(table.sgrActions.ColCount()) + " " +
                       RowText(table.sgrActions, 0, table.sgrActions.ColCount()).substr(0, 20)];
        } catch (const Error& error) {
            ++outcomes[error.what()];
        }
    }
    writer.join();
    const std::string changed = "The file " + path + " changed while it was read.";
    for (const auto& [outcome, count] : outcomes) {
        EXPECT_TRUE(outcome == "Older 16384 " + std::string(20, 'X') ||
                    outcome == "Newer 16384 " + std::string(20, '-') || outcome == changed)
            << count << " times " << outcome;
    }
    if (GetParam()) {
        EXPECT_EQ(outcomes.count(changed), 0u) << "every read came from one unchanging file";
    }
}

INSTANTIATE_TEST_SUITE_P(InPlaceOrReplaced, ConcurrentWriter, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Replaced" : "InPlace";
                         });

} // namespace
} // namespace verilune
