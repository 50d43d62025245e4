/*
 * Tests the preferences store against real files: what survives a reopen, a second user, a failed
 * flush, a read-only folder, a damaged file or a killed writer. Most tests fill a store in a
 * temporary folder, disturb the folder or the process, then open it again and compare values. A
 * store writes on Flush and on close, so the inner scopes that end a store are part of the set-up.
 * Checks in another process fork a child that answers by exit status or pipe, since its assertions
 * would not reach the parent's results.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/math/Random.h"
#include "platform/storage/Preferences.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using Platform::LogLevel;
using Platform::Preferences;
using Velmora::Testing::LogCapture;
using Velmora::Testing::TempFolder;
namespace fs = std::filesystem;

namespace {

// Reads in binary, for comparisons byte for byte. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so the bytes are written out before a
// caller opens the store.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace

TEST(Preferences, KeepsBothTypesThroughAFlushAndAReopen) {
    TempFolder folder;
    // The length is needed: without it the constructor would stop at the zero byte and keep only
    // "a".
    const std::string withZero("a\0b", 3);
    {
        Preferences preferences;
        preferences.SetInt("before open", 7);  // set in memory first; the open keeps it
        ASSERT_TRUE(preferences.Open(folder.Path()));
        preferences.SetInt("zero", 0);
        preferences.SetInt("min", INT_MIN);
        preferences.SetInt("max", INT_MAX);
        preferences.SetString("empty", "");
        preferences.SetString("text", "Grüße, 世界");
        preferences.SetString("zero inside", withZero);
        preferences.SetInt("became text", 5);
        // A key holds one type at a time, so the text replaces the number and GetInt falls back to
        // its default below.
        preferences.SetString("became text", "five");
        preferences.SetInt("deleted", 1);
        preferences.DeleteKey("deleted");
        EXPECT_TRUE(preferences.HasUnflushedChanges());
        EXPECT_TRUE(preferences.Flush());
        EXPECT_FALSE(preferences.HasUnflushedChanges());
        preferences.SetInt("unflushed", 3);  // written by the close
    }
    Preferences preferences;
    ASSERT_TRUE(preferences.Open(folder.Path()));
    EXPECT_EQ(preferences.GetInt("before open"), 7);
    // The default differs from the stored 0, so a lost key cannot pass for a stored zero.
    EXPECT_EQ(preferences.GetInt("zero", -1), 0);
    EXPECT_EQ(preferences.GetInt("min"), INT_MIN);
    EXPECT_EQ(preferences.GetInt("max"), INT_MAX);
    EXPECT_TRUE(preferences.HasKey("empty"));
    EXPECT_EQ(preferences.GetString("empty", "default"), "");
    EXPECT_EQ(preferences.GetString("text"), "Grüße, 世界");
    EXPECT_EQ(preferences.GetString("zero inside"), withZero);
    EXPECT_EQ(preferences.GetString("became text"), "five");
    EXPECT_EQ(preferences.GetInt("unflushed"), 3);
    // Absent keys and the wrong type read as the default.
    EXPECT_FALSE(preferences.HasKey("deleted"));
    EXPECT_EQ(preferences.GetInt("deleted", 42), 42);
    EXPECT_EQ(preferences.GetInt("became text", 9), 9);
    EXPECT_EQ(preferences.GetString("max", "none"), "none");

    preferences.DeleteAll();
    // Set after DeleteAll but written by the same flush, so the order of the two must be kept:
    // older keys go, this one stays.
    preferences.SetString("after delete all", "kept");
    ASSERT_TRUE(preferences.Flush());
    preferences.Close();
    ASSERT_TRUE(preferences.Open(folder.Path()));
    EXPECT_FALSE(preferences.HasKey("max"));
    EXPECT_FALSE(preferences.HasKey("text"));
    EXPECT_EQ(preferences.GetString("after delete all"), "kept");
}

TEST(Preferences, ASecondCopyOnTheSameFolderIsTurnedAway) {
    TempFolder folder;
    Preferences first;
    ASSERT_TRUE(first.Open(folder.Path()));
    first.SetInt("score", 10);

    const std::string expected = "Another copy of the game is using " + folder.Path().string() + ".";
    Preferences second;
    // Refused within one process as well, so a lock that only tells processes apart would not be
    // enough.
    EXPECT_EQ(second.Open(folder.Path()).Failure, expected);
    EXPECT_FALSE(second.IsOpen());

    // Another process, as a second game would be.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences other;
        // Leaves by _exit, so the child runs neither the remaining tests nor the destructors of
        // objects it inherited, among them its copy of the first store.
        _exit(other.Open(folder.Path()).Failure == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // No flush came before, so the 10 read below was written by this close, which also frees the
    // folder for the store that was refused.
    first.Close();
    ASSERT_TRUE(second.Open(folder.Path()));
    EXPECT_EQ(second.GetInt("score"), 10);
}

TEST(Preferences, AFolderThatCannotBeMadeGivesAReason) {
    TempFolder folder;
    WriteFile(folder / "file", "not a folder");
    Preferences preferences;
    // A path below a plain file cannot be created, not even by root.
    Preferences::OpenResult result = preferences.Open(folder / "file" / "data");
    EXPECT_FALSE(result);
    EXPECT_NE(result.Failure.find("Cannot use the folder"), std::string::npos) << result.Failure;
    // Still usable in memory.
    preferences.SetInt("a", 1);
    EXPECT_EQ(preferences.GetInt("a"), 1);
    // With no folder open a flush counts as a success, unlike one on a read-only folder, which
    // fails.
    EXPECT_TRUE(preferences.Flush());
}

// The tests run as root, for whom permission bits do not bite, so an unwritable folder is made by putting a file
// where the folder was, and a full disk by a limit on the size of files.
TEST(Preferences, AFailedFlushIsLoggedOnceAndKeepsItsChanges) {
    struct Case {
        const char* Name;
        const char* Problem;  ///< in the sentence for the player
        std::function<void(const fs::path&)> Break;
        std::function<void(const fs::path&)> Repair;
    };
    const Case cases[] = {
        {"folder gone", "cannot be written",
         [](const fs::path& path) {
             // Moved aside and not deleted, so that the repair brings back the database with its
             // earlier content.
             fs::rename(path, fs::path(path.string() + ".away"));
             WriteFile(path, "in the way");
         },
         [](const fs::path& path) {
             fs::remove(path);
             fs::rename(fs::path(path.string() + ".away"), path);
         }},
        {"disk full", "the disk is full",
         [](const fs::path& path) {
             // Writing past the size limit raises SIGXFSZ, which by default ends the process; when
             // it is ignored, the write fails with an error instead.
             signal(SIGXFSZ, SIG_IGN);
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             // The limit is the file's present size, so the file cannot grow. Only the soft limit
             // is lowered, which lets the repair raise it again up to the hard one.
             limit.rlim_cur = fs::file_size(path / "preferences.db");
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         [](const fs::path&) {
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = limit.rlim_max;
             setrlimit(RLIMIT_FSIZE, &limit);
             signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder parent;
        fs::path folder = parent / "data";
        Preferences preferences;
        ASSERT_TRUE(preferences.Open(folder));
        preferences.SetString("old", "value");
        // Puts "old" into the file, so that its later deletion is among the changes a failed flush
        // must keep.
        ASSERT_TRUE(preferences.Flush());

        // About 200,000 bytes of values, which forces the file to grow past the limit in the
        // disk-full case.
        for (int i = 0; i < 2000; ++i) preferences.SetString("key " + std::to_string(i), std::string(100, 'x'));
        preferences.DeleteKey("old");
        c.Break(folder);
        {
            LogCapture log;
            EXPECT_FALSE(preferences.Flush());
            // Fails again because the first failure left the changes pending; had it dropped them,
            // there would be nothing left to write.
            EXPECT_FALSE(preferences.Flush());
            EXPECT_EQ(log.Count(LogLevel::Warning), 2);  // one line for each failed flush
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not save the preferences"));
        }
        EXPECT_NE(preferences.SaveProblem().find(c.Problem), std::string::npos) << preferences.SaveProblem();
        c.Repair(folder);
        EXPECT_TRUE(preferences.HasUnflushedChanges());
        // Writes the 2000 keys and the deletion without their being set again, and clears the
        // problem text.
        EXPECT_TRUE(preferences.Flush());
        EXPECT_EQ(preferences.SaveProblem(), "");
        preferences.Close();

        ASSERT_TRUE(preferences.Open(folder));
        EXPECT_FALSE(preferences.HasKey("old"));
        EXPECT_EQ(preferences.GetString("key 1999"), std::string(100, 'x'));
    }
}

// Root may write anywhere, so the reader runs in a child that gives root up; anyone else simply loses the write bit.
TEST(Preferences, AReadOnlyFolderIsReadAndItsValuesChangeInMemoryOnly) {
    TempFolder parent;
    fs::path folder = parent / "data";
    {
        Preferences preferences;
        ASSERT_TRUE(preferences.Open(folder));
        preferences.SetInt("coins", 500);
    }
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // The child may run as another user and must pass through the parent folder to reach the data,
    // so both folders are opened for reading by all.
    fs::permissions(parent.Path(), readable | fs::perms::owner_write);
    fs::permissions(folder, readable);
    const std::string before = ReadFile(folder / "preferences.db");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const gid_t nobody = 65534;
        // The group goes first, because after setuid the process may no longer change it. Code 10
        // keeps a failure here apart from the checks 1 to 5.
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(10);
        Preferences preferences;
        if (!preferences.Open(folder)) _exit(1);
        if (!preferences.IsReadOnly() || preferences.GetInt("coins") != 500) _exit(2);
        if (preferences.SaveProblem().find("cannot be saved") == std::string::npos) _exit(3);
        preferences.SetInt("coins", 400);
        // The flush must report failure, yet the new value stays readable and marked as unsaved.
        if (preferences.Flush() || !preferences.HasUnflushedChanges() || preferences.GetInt("coins") != 400) _exit(4);
        preferences.Close();
        // Closing does not forget the value either: it still reads 400 from memory.
        _exit(preferences.GetInt("coins") == 400 ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes the folder writable again, which a user other than root needs in order to remove its
    // files.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader failed its check " << WEXITSTATUS(status);
    EXPECT_EQ(ReadFile(folder / "preferences.db"), before);
    // A journal left here would mean that the reader had begun to write.
    EXPECT_EQ(fs::exists(folder / "preferences.db-journal"), false);
}

TEST(Preferences, ADamagedFileIsSetAsideAndTheCopyFromTheLastStartTakesItsPlace) {
    enum class Backup { Good, Missing, Damaged };
    struct Case {
        const char* Name;
        bool GarbageHeader;  ///< the whole file is junk, or only a page inside it
        Backup Copy;
        const char* Expected;  ///< what "level" reads afterwards
        const char* Logged;
    };
    const Case cases[] = {
        {"junk file, good copy", true, Backup::Good, "from last start", "the copy made at the last start"},
        {"bad page, good copy", false, Backup::Good, "from last start", "the copy made at the last start"},
        {"junk file, no copy", true, Backup::Missing, "", "the preferences start empty"},
        {"junk file, junk copy", true, Backup::Damaged, "", "the preferences start empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        fs::path file = folder / "preferences.db";
        {
            Preferences preferences;
            ASSERT_TRUE(preferences.Open(folder.Path()));
            preferences.SetString("level", "from last start");
            // 300 values of 50 bytes are 15,000 bytes, more than three pages of 4096, so there is
            // a second page to damage.
            for (int i = 0; i < 300; ++i) preferences.SetString("filler " + std::to_string(i), std::string(50, 'f'));
        }
        {
            // This start copies the file as it was; its own change is lost with the damaged file.
            Preferences preferences;
            ASSERT_TRUE(preferences.Open(folder.Path()));
            // Reaches the main file on close but not the copy, so the value read at the end tells
            // which of the two was used.
            preferences.SetString("level", "lost with the damage");
        }
        std::string damaged = ReadFile(file);
        // Junk shows from the first byte, whereas a bad page sits behind a valid header and is
        // found only by looking further into the file.
        if (c.GarbageHeader) {
            damaged = std::string(damaged.size(), '\x5a');
        } else {
            // Scribble over the second page, below the valid header.
            for (std::size_t i = 4096 + 8; i < 8192 && i < damaged.size(); ++i) damaged[i] = '\x5a';
        }
        WriteFile(file, damaged);
        if (c.Copy == Backup::Missing) fs::remove(folder / "preferences.db.bak");
        // Filled with another byte than the main file, so the two files set aside can be told
        // apart.
        if (c.Copy == Backup::Damaged) WriteFile(folder / "preferences.db.bak", std::string(8192, '\x33'));

        LogCapture log;
        Preferences preferences;
        // Opening succeeds in all four cases: damage may cost values, but the store stays usable.
        ASSERT_TRUE(preferences.Open(folder.Path()));
        EXPECT_EQ(preferences.GetString("level"), c.Expected);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.Logged));
        // The damaged file is kept, byte for byte, under a new name.
        EXPECT_EQ(ReadFile(folder / "preferences.db.damaged"), damaged);
        if (c.Copy == Backup::Damaged) {
            EXPECT_EQ(ReadFile(folder / "preferences.db.bak.damaged"), std::string(8192, '\x33'));
        }
        // The new file works.
        preferences.SetInt("after", 1);
        EXPECT_TRUE(preferences.Flush());
    }
}

namespace {

// Shared by writer and checker, which must agree on it. Each index has a number and a text, so a
// flush changes some 3000 values and takes long enough to be hit by a kill.
constexpr int KillKeys = 1500;

// Depends on the generation alone, so the checker can rebuild every expected text from the one
// stored number.
std::string TextFor(int generation) { return "generation " + std::to_string(generation) + std::string(40, '.'); }

/// Writes generation after generation, each one flush that changes every key, until it is killed. Tells the parent
/// through the pipe when each flush begins ('b') and ends ('e').
[[noreturn]] void FlushForever(const fs::path& folder, int pipe) {
    Preferences preferences;
    if (!preferences.Open(folder)) _exit(3);
    // Continues from what survived the last kill, so generations rise across rounds and the parent
    // can demand that they never step back.
    int generation = preferences.GetInt("generation");
    for (;;) {
        ++generation;
        for (int i = 0; i < KillKeys; ++i) {
            std::string index = std::to_string(i);
            preferences.SetInt("number " + index, generation);
            preferences.SetString("text " + index, TextFor(generation));
        }
        // Each generation removes one key and adds another, so a flush applied by half could leave
        // two markers or none.
        preferences.DeleteKey("marker " + std::to_string(generation - 1));
        preferences.SetInt("marker " + std::to_string(generation), generation);
        preferences.SetInt("generation", generation);
        // Sent once all changes are in memory, so that the time after it belongs to the flush.
        if (write(pipe, "b", 1) != 1) _exit(5);
        if (!preferences.Flush()) _exit(4);
        if (write(pipe, "e", 1) != 1) _exit(5);
    }
}

/// Reads from the pipe until the byte comes; false at the end of the pipe.
bool WaitFor(int pipe, char wanted) {
    char got = 0;
    // Other bytes are dropped. The read returns 0 once no process holds the writing end, so a dead
    // writer ends the loop.
    while (read(pipe, &got, 1) == 1) {
        if (got == wanted) return true;
    }
    return false;
}

}  // namespace

// The kills are timed from the writer's own signals, so they land inside flushes however fast the machine is.
TEST(Preferences, AFlushKilledAtAnyMomentLeavesAllOldOrAllNewValues) {
    TempFolder folder;
    // A fixed seed repeats the same fractions of the flush time in every run, though the flush
    // time itself is measured anew.
    Platform::Random random(20240611);
    using Clock = std::chrono::steady_clock;
    Clock::duration flushTime{};
    int lastGeneration = 0;
    int cutShort = 0;
    for (int round = 0; round < 40; ++round) {
        int pipes[2];
        ASSERT_EQ(pipe(pipes), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipes[0]);
            // Does not return, so the child never reaches the parent's code below.
            FlushForever(folder.Path(), pipes[1]);
        }
        // With its own writing end still open, the parent would wait forever in WaitFor if the
        // child died early.
        close(pipes[1]);
        bool begun = WaitFor(pipes[0], 'b');
        if (round == 0) {
            // The first round only measures a flush, and lets one finish.
            Clock::time_point start = Clock::now();
            begun = begun && WaitFor(pipes[0], 'e');
            flushTime = Clock::now() - start;
        } else {
            // Between 0 and 1.5 times the measured flush: for a flush of 20 ms, the kill comes up
            // to 30 ms after its start, so some land inside it and some after. The product has a
            // fractional count, hence the cast.
            auto wait = std::chrono::duration_cast<std::chrono::microseconds>(flushTime * random.Range(0.0f, 1.5f));
            std::this_thread::sleep_for(wait);
        }
        // SIGKILL cannot be caught, so no destructor or close tidies up in the writer.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipes[0]);
        // A writer that left through one of its own _exit codes was not killed, and the round
        // would prove nothing.
        ASSERT_TRUE(begun && WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        // A journal still present shows that the kill cut a flush short. The number depends on
        // timing, so it is reported and not asserted.
        cutShort += fs::exists(folder / "preferences.db-journal");

        LogCapture log;
        Preferences preferences;
        ASSERT_TRUE(preferences.Open(folder.Path()));
        // Recovery from a cut flush must be silent; a warning would mean that the file was treated
        // as damaged.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        int generation = preferences.GetInt("generation");
        // Equal when the kill undid the only flush begun in this round, higher when one or more
        // were completed.
        ASSERT_GE(generation, lastGeneration);
        ASSERT_GE(generation, 1) << "the first round lets a flush finish";
        lastGeneration = generation;
        int mismatches = 0;
        for (int i = 0; i < KillKeys; ++i) {
            std::string index = std::to_string(i);
            // A comparison adds 0 or 1, so a torn flush gives one failure with a count instead of
            // thousands of lines.
            mismatches += preferences.GetInt("number " + index) != generation;
            mismatches += preferences.GetString("text " + index) != TextFor(generation);
        }
        EXPECT_EQ(mismatches, 0) << "generation " << generation;
        EXPECT_TRUE(preferences.HasKey("marker " + std::to_string(generation)));
        // The old marker's deletion must have arrived together with the new marker.
        EXPECT_FALSE(preferences.HasKey("marker " + std::to_string(generation - 1)));
    }
    RecordProperty("GenerationsWritten", lastGeneration);
    RecordProperty("KillsInsideATransaction", cutShort);
}
