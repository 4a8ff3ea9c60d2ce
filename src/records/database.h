// The records' database behind one interface: SQLite (a file, the default) or PostgreSQL (a
// server), the same schema and the same SQL. Statements number their parameters $1, $2, ... which
// both read; every value travels as text (or NULL), and each backend converts it by the column.
// Connections are pooled, one per request in flight: neither driver's connection may be shared
// between threads at once.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace driftle::records {

using SqlValue = std::optional<std::string>;
using SqlRow = std::vector<SqlValue>;

enum class Backend { Sqlite, Postgres };

// A statement that failed. `busy`: the database could not take it now (locked, too many
// connections, shutting down), which a request answers with 503.
struct DatabaseError : std::runtime_error {
    DatabaseError(const std::string& what, bool busy) : std::runtime_error(what), busy(busy) {}
    bool busy;
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual Backend backend() const = 0;
    // One statement with its parameters; its rows, every column as text or NULL.
    virtual std::vector<SqlRow> query(const std::string& sql,
                                      const std::vector<SqlValue>& params = {}) = 0;
    // A transaction that writes: SQLite takes its write lock at once (BEGIN IMMEDIATE), so that
    // two writers never deadlock upgrading a read lock.
    virtual void beginWrite() = 0;
    // Several statements without parameters (a migration).
    virtual void script(const std::string& sql) = 0;
};

// Opens a connection: "postgresql://..." (or "postgres://...") for PostgreSQL, else a SQLite file
// path ("sqlite://PATH" or a bare PATH). Throws DatabaseError.
std::unique_ptr<Connection> connect(const std::string& url);

// Applies the numbered migrations not yet applied, under the database's lock, so that several
// instances may start at once. Throws DatabaseError.
void migrate(Connection& connection);
// The newest migration's number.
int schemaVersion();

// Connections to one database, opened when needed and kept for the next request.
class Pool {
public:
    explicit Pool(std::string url) : url_(std::move(url)) {}
    const std::string& url() const { return url_; }

    // A connection for the caller alone, given back to the pool when it goes (unless a statement
    // on it failed, which may leave it in a transaction: then it is closed).
    class Lease {
    public:
        Lease(Pool& pool, std::unique_ptr<Connection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&&) = default;
        ~Lease();
        Connection& operator*() { return *connection_; }
        Connection* operator->() { return connection_.get(); }
        // The connection is not given back (a statement on it failed).
        void discard() { connection_.reset(); }

    private:
        Pool* pool_;
        std::unique_ptr<Connection> connection_;
    };
    Lease lease();

private:
    std::string url_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

// Runs `work` on a leased connection inside a write transaction, committed at its end; rolled back
// and the connection dropped when it throws.
template <typename Work>
auto inWriteTransaction(Pool& pool, Work&& work) {
    Pool::Lease lease = pool.lease();
    try {
        lease->beginWrite();
        auto result = work(*lease);
        lease->query("COMMIT");
        return result;
    } catch (...) {
        try {
            lease->query("ROLLBACK");
        } catch (...) {
        }
        lease.discard();
        throw;
    }
}

}  // namespace driftle::records
