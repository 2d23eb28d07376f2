// Save as under an allocation failure: the test program's own operator new (FailingAllocation)
// fails the n-th allocation made while the command runs, for every n up to the first run that
// needs no more. Either the file was not written and the error box says so, or it was written
// whole and the save is reported as done: never a written file reported as failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FailingAllocation.h"
#include "support/Workbench.h"

namespace verilune {
namespace {

using testing_support::FailingAllocation;
using testing_support::ReadBytes;

class SaveOutOfMemory : public testing_support::Workbench {};

TEST_F(SaveOutOfMemory, AWrittenFileIsNeverReportedAsFailed) {
    BuildTable("Member\r\nOrder over 100\r\n", "Give discount\r\n");
    Run([&] { Table().sgrActionsKeyPress('X'); });
    const std::string reference = folder.File("reference.dtf");
    platform.ChooseInSaveDialog(reference);
    Click(&TfrmDecisionTableMain::Saveas1Click);
    const std::string expected = ReadBytes(reference);
    ASSERT_FALSE(expected.empty());

    const std::string target = folder.File("target.dtf");
    int writtenAndFailed = 0;
    for (long allowed = 0;; ++allowed) {
        std::filesystem::remove(target);
        Table().MarkChanged();
        platform.errors.clear();
        if (platform.AllAnswersUsed()) {
            platform.ChooseInSaveDialog(target);
        }
        bool failed = false;
        {
            const FailingAllocation failing(allowed);
            Click(&TfrmDecisionTableMain::Saveas1Click);
            failed = failing.HasFailed();
        }
        if (!failed) {
            break;
        }
        if (std::filesystem::exists(target)) {
            ++writtenAndFailed;
            EXPECT_EQ(ReadBytes(target), expected) << "after a failure at allocation " << allowed;
            EXPECT_TRUE(platform.errors.empty()) << "after a failure at allocation " << allowed;
            EXPECT_FALSE(Table().Modified()) << "after a failure at allocation " << allowed;
        } else {
            EXPECT_EQ(platform.errors, std::vector<std::string>{"Out of memory."})
                << "after a failure at allocation " << allowed;
            EXPECT_TRUE(Table().Modified()) << "after a failure at allocation " << allowed;
        }
    }
    EXPECT_GT(writtenAndFailed, 0) << "no allocation failed after the file was written";
    EXPECT_EQ(ReadBytes(target), expected);
}

} // namespace
} // namespace verilune
