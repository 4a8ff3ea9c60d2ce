#include "records/database.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <utility>

namespace driftle::records {

namespace {

// --- SQLite ---

// How long a statement waits for another writer's lock before the request is answered busy.
constexpr int kSqliteBusyMs = 5000;

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(const std::string& path) {
        const int opened = sqlite3_open_v2(path.c_str(), &db_,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (opened != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
            sqlite3_close(db_);
            db_ = nullptr;
            throw DatabaseError(path + ": " + why, false);
        }
        sqlite3_busy_timeout(db_, kSqliteBusyMs);
        // A commit is on the disk before the run is acknowledged; readers never block the writer.
        // A constructor that throws runs no destructor: the handle is closed here.
        try {
            useWriteAheadLog();
            script("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
        } catch (...) {
            sqlite3_close(db_);
            db_ = nullptr;
            throw;
        }
    }
    ~SqliteConnection() override { sqlite3_close(db_); }

    Backend backend() const override { return Backend::Sqlite; }

    std::vector<SqlRow> query(const std::string& sql,
                              const std::vector<SqlValue>& params) override {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement,
                                 nullptr));
        std::vector<SqlRow> rows;
        try {
            for (std::size_t i = 0; i < params.size(); ++i) {
                const std::string name = "$" + std::to_string(i + 1);
                const int index = sqlite3_bind_parameter_index(statement, name.c_str());
                if (index == 0) {
                    continue;
                }
                const SqlValue& value = params[i];
                check(value ? sqlite3_bind_text(statement, index, value->data(),
                                                static_cast<int>(value->size()), SQLITE_TRANSIENT)
                            : sqlite3_bind_null(statement, index));
            }
            const int columns = sqlite3_column_count(statement);
            for (;;) {
                const int step = sqlite3_step(statement);
                if (step == SQLITE_DONE) {
                    break;
                }
                if (step != SQLITE_ROW) {
                    check(step);
                }
                SqlRow row;
                for (int c = 0; c < columns; ++c) {
                    if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                        row.emplace_back();
                    } else {
                        const auto* text = sqlite3_column_text(statement, c);
                        row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                                     sqlite3_column_bytes(statement, c)));
                    }
                }
                rows.push_back(std::move(row));
            }
        } catch (...) {
            sqlite3_finalize(statement);
            throw;
        }
        sqlite3_finalize(statement);
        return rows;
    }

    void beginWrite() override { script("BEGIN IMMEDIATE"); }

    void script(const std::string& sql) override {
        char* message = nullptr;
        const int status = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        if (status != SQLITE_OK) {
            const std::string why = message ? message : sqlite3_errstr(status);
            sqlite3_free(message);
            throw DatabaseError(why, isBusy(status));
        }
    }

private:
    // Switching a new file to the write-ahead log takes its exclusive lock, and SQLite answers
    // "locked" at once, without the busy wait, while another instance opens or switches the same
    // file: instances started together would fail. Tried again for as long as a lock is awaited.
    void useWriteAheadLog() {
        const auto giveUp =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kSqliteBusyMs);
        for (;;) {
            try {
                script("PRAGMA journal_mode=WAL");
                return;
            } catch (const DatabaseError& error) {
                if (!error.busy || std::chrono::steady_clock::now() >= giveUp) {
                    throw;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    static bool isBusy(int status) {
        const int primary = status & 0xff;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    }
    void check(int status) {
        if (status != SQLITE_OK) {
            throw DatabaseError(sqlite3_errmsg(db_), isBusy(status));
        }
    }

    sqlite3* db_ = nullptr;
};

// --- PostgreSQL ---

class PostgresConnection final : public Connection {
public:
    explicit PostgresConnection(const std::string& url) : pg_(PQconnectdb(url.c_str())) {
        if (pg_ == nullptr || PQstatus(pg_) != CONNECTION_OK) {
            const std::string why = pg_ ? PQerrorMessage(pg_) : "out of memory";
            PQfinish(pg_);
            pg_ = nullptr;
            throw DatabaseError("PostgreSQL: " + firstLine(why), true);
        }
        // A commit returns once it is on the disk (the default, stated against a server's
        // configuration).
        script("SET synchronous_commit TO on");
    }
    ~PostgresConnection() override { PQfinish(pg_); }

    Backend backend() const override { return Backend::Postgres; }

    std::vector<SqlRow> query(const std::string& sql,
                              const std::vector<SqlValue>& params) override {
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const SqlValue& value : params) {
            values.push_back(value ? value->c_str() : nullptr);
        }
        PGresult* result =
            PQexecParams(pg_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                         values.empty() ? nullptr : values.data(), nullptr, nullptr, 0);
        result = check(result);
        std::vector<SqlRow> rows;
        const int count = PQntuples(result);
        const int columns = PQnfields(result);
        for (int r = 0; r < count; ++r) {
            SqlRow row;
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result, r, c)) {
                    row.emplace_back();
                } else {
                    row.emplace_back(
                        std::string(PQgetvalue(result, r, c),
                                    static_cast<std::size_t>(PQgetlength(result, r, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        PQclear(result);
        return rows;
    }

    void beginWrite() override { script("BEGIN"); }

    void script(const std::string& sql) override { PQclear(check(PQexec(pg_, sql.c_str()))); }

private:
    static std::string firstLine(const std::string& text) {
        return text.substr(0, text.find('\n'));
    }

    // The result when it succeeded; else throws, after freeing it.
    PGresult* check(PGresult* result) {
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            return result;
        }
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        const std::string code = state ? state : "";
        const std::string why = firstLine(PQerrorMessage(pg_));
        PQclear(result);
        // Connection faults (08), too many connections or no room (53), a server going down (57),
        // serialization and deadlock (40): the request may succeed later.
        const bool busy = PQstatus(pg_) != CONNECTION_OK || code.rfind("08", 0) == 0 ||
                          code.rfind("53", 0) == 0 || code.rfind("57", 0) == 0 ||
                          code.rfind("40", 0) == 0;
        throw DatabaseError("PostgreSQL: " + why, busy);
    }

    PGconn* pg_ = nullptr;
};

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// --- The schema: numbered migrations, each written once for both dialects ---

// Written once for both: SERIAL_ID is the key a row is numbered by, BIG a 64-bit integer.
struct Migration {
    int version;
    const char* sql;
};

std::string inDialect(std::string sql, bool sqlite) {
    const std::pair<std::string, std::string> words[] = {
        {"SERIAL_ID", sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                             : "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"},
        {" BIG ", sqlite ? " INTEGER " : " BIGINT "}};
    for (const auto& [word, meaning] : words) {
        for (std::size_t at = sql.find(word); at != std::string::npos;
             at = sql.find(word, at + meaning.size())) {
            sql.replace(at, word.size(), meaning);
        }
    }
    return sql;
}

// Times are Unix milliseconds, set by the service, so that both backends store the same values.
// A run's `held` is NULL when it is published, else why it is held. `bests` keeps each player's
// fastest published run, so that the board's page reads an index instead of ranking every run.
// `hits` counts the submissions of each address for the rate limit, shared by every instance.
const Migration kMigrations[] = {
    {1,
     R"(CREATE TABLE players (
          name TEXT PRIMARY KEY,
          key_hash TEXT NOT NULL,
          claimed_at BIG NOT NULL);
        CREATE TABLE runs (
          id SERIAL_ID,
          identity TEXT NOT NULL UNIQUE,
          player TEXT NOT NULL REFERENCES players (name),
          frames INTEGER NOT NULL,
          submitted_at BIG NOT NULL,
          demo TEXT NOT NULL,
          demo_version INTEGER NOT NULL,
          game_version TEXT NOT NULL,
          held TEXT);
        CREATE INDEX runs_player ON runs (player, frames, submitted_at, id);
        CREATE INDEX runs_submitted ON runs (submitted_at);
        CREATE INDEX runs_rank ON runs (frames, submitted_at, id);
        CREATE TABLE bests (
          player TEXT PRIMARY KEY REFERENCES players (name),
          run_id BIG NOT NULL REFERENCES runs (id),
          frames INTEGER NOT NULL,
          submitted_at BIG NOT NULL);
        CREATE INDEX bests_rank ON bests (frames, submitted_at, run_id);
        CREATE TABLE hits (address TEXT NOT NULL, at BIG NOT NULL);
        CREATE INDEX hits_address ON hits (address, at);
        CREATE INDEX hits_at ON hits (at);)"},
};

}  // namespace

std::unique_ptr<Connection> connect(const std::string& url) {
    if (startsWith(url, "postgresql://") || startsWith(url, "postgres://")) {
        return std::make_unique<PostgresConnection>(url);
    }
    return std::make_unique<SqliteConnection>(startsWith(url, "sqlite://") ? url.substr(9) : url);
}

int schemaVersion() {
    return kMigrations[std::size(kMigrations) - 1].version;
}

void migrate(Connection& connection) {
    const bool sqlite = connection.backend() == Backend::Sqlite;
    try {
        if (sqlite) {
            // The exclusive lock keeps another instance's migration out until this one commits.
            connection.script("BEGIN EXCLUSIVE");
        } else {
            connection.script("BEGIN; SELECT pg_advisory_xact_lock(8460)");
        }
        connection.script(
            "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)");
        int applied = 0;
        for (const SqlRow& row : connection.query("SELECT MAX(version) FROM schema_migrations")) {
            if (row[0]) {
                applied = std::stoi(*row[0]);
            }
        }
        if (applied > schemaVersion()) {
            throw DatabaseError("the database's schema (version " + std::to_string(applied) +
                                    ") is newer than this program's (" +
                                    std::to_string(schemaVersion()) + ")",
                                false);
        }
        for (const Migration& migration : kMigrations) {
            if (migration.version > applied) {
                connection.script(inDialect(migration.sql, sqlite));
                connection.query("INSERT INTO schema_migrations (version) VALUES ($1)",
                                 {std::to_string(migration.version)});
            }
        }
        connection.script("COMMIT");
    } catch (...) {
        try {
            connection.script("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
}

Pool::Lease::~Lease() {
    if (connection_) {
        std::lock_guard<std::mutex> lock(pool_->mutex_);
        pool_->idle_.push_back(std::move(connection_));
    }
}

Pool::Lease Pool::lease() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!idle_.empty()) {
            std::unique_ptr<Connection> connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    return Lease(*this, connect(url_));
}

}  // namespace driftle::records
