// The records service's parts without a socket: the database's settings and migrations, a run's
// identity, the ranking kept in the store, and the demo intake fed the fuzzer's corpus and
// mutations of it through the request handler's function.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "records/database.h"
#include "records/replays.h"
#include "records/service.h"
#include "records/store.h"
#include "support/files.h"

namespace rec = driftle::records;
namespace fs = std::filesystem;

namespace {

using driftle::testing::fileBytes;

// A fresh SQLite database in a temporary folder of the test's own.
struct TempDatabase {
    TempDatabase() {
        char name[] = "/tmp/driftle-records-unit-XXXXXX";
        folder = mkdtemp(name);
        url = folder + "/records.sqlite";
    }
    ~TempDatabase() { fs::remove_all(folder); }
    std::string folder;
    std::string url;
};

// A database of the test's own with the schema in place, and a service's settings that replay with
// the real verifier.
struct Migrated {
    Migrated() : pool(temp.url) {
        rec::migrate(*rec::connect(temp.url));
        config.verifier = DRIFTLE_VERIFY_PROGRAM;
    }
    TempDatabase temp;
    rec::Pool pool;
    rec::ServiceConfig config;

    // The bytes of the shipped demo NAME.
    static std::string shipped(const std::string& name) {
        return fileBytes(fs::path(DRIFTLE_SOURCE_DIR) / "demos" / (name + ".demo"));
    }

    // A submission announced by this player, with a key of 64 times `key`.
    static rec::Announced from(const std::string& player, char key) {
        rec::Announced request;
        request.player = player;
        request.authorization = "Bearer " + std::string(64, key);
        return request;
    }
};

std::string one(rec::Connection& db, const std::string& sql) {
    return db.query(sql).at(0).at(0).value_or("NULL");
}

// PostgreSQL when the test is given one (service_test.py --postgres runs it so), else none.
const char* postgresUrl() {
    return std::getenv("DRIFTLE_RECORDS_TEST_POSTGRES");
}

// The verdict of a replay in a process of its own, as the service gets it.
rec::Verdict verdictOf(const std::string& demo) {
    rec::Verdict verdict;
    std::string why;
    EXPECT_EQ(rec::verifyInChild(DRIFTLE_VERIFY_PROGRAM, demo, 1, verdict, why),
              rec::ChildOutcome::Done)
        << why;
    return verdict;
}

}  // namespace

TEST(RecordsDatabase, SqliteKeepsEveryCommitOnTheDisk) {
    TempDatabase temp;
    auto db = rec::connect(temp.url);
    EXPECT_EQ(one(*db, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(one(*db, "PRAGMA synchronous"), "2");  // FULL
    EXPECT_EQ(one(*db, "PRAGMA busy_timeout"), "5000");
    EXPECT_EQ(one(*db, "PRAGMA foreign_keys"), "1");
}

// A file that is not a database is refused with its reason, and left as it was.
TEST(RecordsDatabase, SqliteRefusesAFileThatIsNotADatabase) {
    TempDatabase temp;
    const std::string bytes = "somebody's notes\n" + std::string(4096, 'x');
    std::ofstream(temp.url, std::ios::binary) << bytes;
    try {
        rec::connect(temp.url);
        ADD_FAILURE() << "connected";
    } catch (const rec::DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("not a database"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(fileBytes(temp.url), bytes);
}

TEST(RecordsDatabase, PostgresCommitsSynchronously) {
    if (postgresUrl() == nullptr) {
        GTEST_SKIP() << "no PostgreSQL given (DRIFTLE_RECORDS_TEST_POSTGRES)";
    }
    auto db = rec::connect(postgresUrl());
    EXPECT_EQ(one(*db, "SHOW synchronous_commit"), "on");
    rec::migrate(*db);
    EXPECT_EQ(one(*db, "SELECT MAX(version) FROM schema_migrations"),
              std::to_string(rec::schemaVersion()));
}

TEST(RecordsDatabase, MigrationsRunOnceWhenInstancesStartTogether) {
    TempDatabase temp;
    std::vector<std::thread> instances;
    instances.reserve(4);
    std::atomic<int> failed{0};
    for (int i = 0; i < 4; ++i) {
        instances.emplace_back([&] {
            try {
                auto db = rec::connect(temp.url);
                rec::migrate(*db);
            } catch (const rec::DatabaseError&) {
                ++failed;
            }
        });
    }
    for (std::thread& instance : instances) {
        instance.join();
    }
    EXPECT_EQ(failed, 0);
    auto db = rec::connect(temp.url);
    EXPECT_EQ(one(*db, "SELECT COUNT(*) FROM schema_migrations"),
              std::to_string(rec::schemaVersion()));
    // A schema newer than the program's is refused, not used.
    db->query("INSERT INTO schema_migrations (version) VALUES (999)");
    EXPECT_THROW(rec::migrate(*db), rec::DatabaseError);
}

TEST(RecordsIdentity, OnlyInputsThatChangeTheRunCount) {
    const std::string fastest = fileBytes(fs::path(DRIFTLE_SOURCE_DIR) / "demos/fastest.demo");
    const rec::Verdict plain = verdictOf(fastest);
    ASSERT_TRUE(plain.ok) << plain.reason;
    EXPECT_EQ(plain.frames, 717u);
    EXPECT_EQ(plain.demo, fastest);
    // The second line of the demo with an extra input on it.
    const auto withInput = [&](const std::string& input) {
        std::string demo = fastest;
        const std::size_t second = demo.find('\n', demo.find('\n') + 1);
        demo.insert(second, " " + input);
        return demo;
    };
    struct Case {
        const char* input;
        bool same;
    } cases[] = {{"m", true},       {"b", true},        {"k40", true},      {"k-1", true},
                 {"m b k99", true}, {"k15 k15", false}, {"k21 k21", false}, {"k3", false}};
    for (const Case& c : cases) {
        const rec::Verdict verdict = verdictOf(withInput(c.input));
        ASSERT_TRUE(verdict.ok) << c.input << ": " << verdict.reason;
        EXPECT_EQ(verdict.identity == plain.identity, c.same) << c.input;
    }
}

TEST(RecordsStore, BestsRankedEqualFramesShareARankTheEarlierFirst) {
    Migrated db;
    rec::Pool& pool = db.pool;
    std::int64_t ids[5];
    struct Run {
        const char* player;
        std::uint32_t frames;
    } runs[] = {{"ann", 800}, {"bo", 700}, {"cy", 700}, {"ann", 650}, {"bo", 900}};
    for (int i = 0; i < 5; ++i) {
        rec::NewRun run;
        run.identity = std::string(63, '0') + char('a' + i);
        run.player = runs[i].player;
        run.keyHash = std::string("key of ") + runs[i].player;
        run.frames = runs[i].frames;
        run.submittedMs = 1000 + i;
        run.demo = "demo";
        run.demoVersion = 1;
        run.gameVersion = "test";
        const rec::Stored stored = rec::storeRun(pool, run);
        ASSERT_TRUE(stored.created);
        ids[i] = stored.id;
    }
    const auto board = [&] {
        std::string text;
        for (const rec::RunRow& row : rec::rankedBests(pool, 10, 0)) {
            text += std::to_string(row.rank) + " " + row.player + " " + std::to_string(row.frames) +
                    "; ";
        }
        return text;
    };
    EXPECT_EQ(board(), "1 ann 650; 2 bo 700; 2 cy 700; ");
    EXPECT_EQ(rec::rankedBests(pool, 1, 2).at(0).player, "cy");
    EXPECT_EQ(rec::rankedBests(pool, 1, 2).at(0).rank, 2);  // a page that begins in a tie
    EXPECT_EQ(rec::allRuns(pool, 2, 2).at(0).rank, 2);
    EXPECT_EQ(rec::allRuns(pool, 10, 0).size(), 5u);
    EXPECT_EQ(rec::allRuns(pool, 2, 3).at(1).rank, 5);  // 650, 700, 700, 800, 900
    EXPECT_EQ(rec::recordHistory(pool).size(), 3u);     // 800, 700, 650
    // A held run leaves the board, and its player's next best takes its place.
    rec::holdRun(pool, ids[3], "a test");
    EXPECT_EQ(board(), "1 bo 700; 1 cy 700; 3 ann 800; ");
    EXPECT_FALSE(rec::runDemo(pool, ids[3]));
    EXPECT_EQ(rec::findRun(pool, ids[3])->held, "a test");
    // The same identity again keeps the first: no row, the first id.
    rec::NewRun again;
    again.identity = std::string(63, '0') + 'b';
    again.player = "dee";
    again.keyHash = "key of dee";
    again.frames = 700;
    again.demo = "demo";
    const rec::Stored stored = rec::storeRun(pool, again);
    EXPECT_FALSE(stored.created);
    EXPECT_EQ(stored.id, ids[1]);
    EXPECT_EQ(rec::nameClaim(pool, "dee", "key of dee"), rec::Claim::Free);
}

// The corpus of the demo reader's fuzzer, the shipped and the damaged demos, and byte-level
// mutations of them, through the intake as a request's body: every answer is a verdict (taken,
// the same run, or 422 with one line), never a fault of the service.
TEST(RecordsIntake, FuzzCorpusAndMutationsGetVerdicts) {
    Migrated db;
    rec::Pool& pool = db.pool;
    const rec::ServiceConfig& config = db.config;
    rec::Announced request;
    request.address = "fuzz";
    request.player = "fuzz";
    request.authorization = "Bearer " + std::string(64, 'f');
    std::vector<std::string> corpus;
    for (const char* folder : {"fuzz/seeds", "demos", "tests/demo/bad"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(DRIFTLE_SOURCE_DIR) / folder)) {
            corpus.push_back(fileBytes(entry.path()));
        }
    }
    std::mt19937 random(34);
    const std::size_t seeds = corpus.size();
    for (int n = 0; n < 150; ++n) {
        std::string mutated = corpus[random() % seeds];
        for (int edits = 1 + random() % 4; edits > 0 && !mutated.empty(); --edits) {
            const std::size_t at = random() % mutated.size();
            switch (random() % 3) {
                case 0:
                    mutated[at] = static_cast<char>(random());
                    break;
                case 1:
                    mutated.erase(at, 1 + random() % 8);
                    break;
                default:
                    mutated.insert(at,
                                   mutated.substr(random() % mutated.size(), 1 + random() % 16));
            }
        }
        corpus.push_back(mutated);
    }
    int taken = 0;
    int refused = 0;
    for (const std::string& body : corpus) {
        const rec::Answer answer = rec::intake(pool, config, request, body);
        EXPECT_NO_THROW((void)answer.body.dump());
        ASSERT_TRUE(answer.status == 200 || answer.status == 201 || answer.status == 422)
            << answer.status << " " << answer.body.dump();
        if (answer.status == 422) {
            const std::string why = answer.body.at("error").get<std::string>();
            EXPECT_FALSE(why.empty());
            EXPECT_EQ(why.find('\n'), std::string::npos) << why;
            ++refused;
        } else {
            ++taken;
        }
    }
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
}

// A run faster than the proven bound is kept but held: answered 202, not on the board, its demo
// not served. (No demo beats the real bound, so the test raises it above the fastest demo.)
TEST(RecordsIntake, ARunFasterThanTheBoundIsHeld) {
    Migrated db;
    db.config.lowerBound = 718;
    const rec::Announced quick = Migrated::from("quick", 'a');
    const rec::Answer held = rec::intake(db.pool, db.config, quick, Migrated::shipped("fastest"));
    EXPECT_EQ(held.status, 202) << held.body.dump();
    EXPECT_EQ(held.body.at("rank"), 0);
    EXPECT_TRUE(rec::rankedBests(db.pool, 10, 0).empty());
    EXPECT_TRUE(rec::allRuns(db.pool, 10, 0).empty());
    EXPECT_FALSE(rec::runDemo(db.pool, held.body.at("id").get<std::int64_t>()));
    // Sent again, it is the same held run.
    EXPECT_EQ(rec::intake(db.pool, db.config, quick, Migrated::shipped("fastest")).status, 200);
    // At the real bound a slower run is published.
    db.config.lowerBound = rec::kLowerBound;
    EXPECT_EQ(rec::intake(db.pool, db.config, quick, Migrated::shipped("guided")).status, 201);
    EXPECT_EQ(rec::rankedBests(db.pool, 10, 0).size(), 1u);
}

// Every replay slot taken: 503, and nothing kept.
TEST(RecordsIntake, NoFreeReplayIsBusy) {
    Migrated db;
    db.config.maxReplays = 0;
    const rec::Announced busy = Migrated::from("busy", 'b');
    EXPECT_EQ(rec::intake(db.pool, db.config, busy, Migrated::shipped("fastest")).status, 503);
    EXPECT_TRUE(rec::allRuns(db.pool, 10, 0).empty());
}

TEST(RecordsIntake, TheRateComesFirst) {
    Migrated db;
    rec::Pool& pool = db.pool;
    rec::ServiceConfig& config = db.config;
    config.rate = 2;
    rec::Announced chunked;
    chunked.address = "10.9.9.9";
    chunked.chunked = true;
    EXPECT_EQ(rec::admit(pool, config, chunked).status, 411);
    EXPECT_EQ(rec::admit(pool, config, chunked).status, 411);
    EXPECT_EQ(rec::admit(pool, config, chunked).status, 429);
    chunked.address = "10.9.9.10";  // another address is counted apart
    EXPECT_EQ(rec::admit(pool, config, chunked).status, 411);
}
