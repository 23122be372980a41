#pragma once

// The table protocol between a game and the master server, and a master
// server of our own that speaks it on a loopback port (for tests and the
// player's local play). Each game type is a table, each registered host a row.
//
// Messages (numbers big-endian, strings as the peer layer writes them):
//   75 query      [75][tag 3 bytes][table]
//   76 update row [76][tag 3 bytes][table][u8 mode][bit has row ID][u32 row ID if set][u8 n][n cells]
//   77 remove row [77][table][u32 row ID]
//   78 reply      [78][u8 columns][columns: name, u8 type][u32 rows][rows: per column: bit present, value]
//   200 row ID    [200][u32 row ID]
//   201 redirect  [201][master server address][facilitator address] (48-bit addresses)
// A cell value: number f64 bits as u64, text a string, binary u32 length + bytes.

#include "External/peerkit/PeerKit.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace HostTable
{
enum MessageID : uint8_t
{
    ID_DATABASE_QUERY_REQUEST = 75,
    ID_DATABASE_UPDATE_ROW = 76,
    ID_DATABASE_REMOVE_ROW = 77,
    ID_DATABASE_QUERY_REPLY = 78,
    ID_DATABASE_UNKNOWN_TABLE = 79,
    ID_DATABASE_INCORRECT_PASSWORD = 80,
    ID_MASTER_SERVER_ROW_ID = 200,
    ID_MASTER_SERVER_REDIRECT = 201,
    ID_MASTER_SERVER_MESSAGE = 202,
};

enum CellType : uint8_t
{
    kNumber = 0,
    kText = 1,
    kBinary = 2
};

// Limits a reader holds every count and size to before it uses them.
constexpr size_t kMaxColumns = 32;
constexpr uint32_t kMaxRows = 4096;
constexpr size_t kMaxText = 1024;
constexpr uint32_t kMaxBinary = 1024;
constexpr size_t kMaxTableName = 256;

struct Cell
{
    bool present = false;
    CellType type = kNumber;
    double number = 0;
    std::string text; // text, or the bytes of a binary cell
    bool operator==(const Cell& o) const
    {
        return present == o.present && type == o.type && number == o.number && text == o.text;
    }
};

Cell NumberCell(double value);
Cell TextCell(CellType type, const std::string& text); // a text or binary cell

struct NamedCell
{
    std::string name;
    Cell cell;
};

struct Table
{
    std::vector<std::pair<std::string, CellType>> columns;
    std::vector<std::vector<Cell>> rows; // each as long as columns
};

void WriteCell(PeerKit::BitStream& out, const Cell& cell);
bool ReadCell(PeerKit::BitStream& in, CellType type, Cell& cell);

// The reply body after the message ID; false (table left partial) when the
// bytes are short, a count or size is beyond the limits or a type is unknown.
void WriteTable(PeerKit::BitStream& out, const Table& table);
bool ReadTable(PeerKit::BitStream& in, Table& table);

// The master server: rows live while their host stays connected. What one
// host may hold is bounded (rows, tables and the bytes of its cells), and so
// is what all hosts hold together; an update beyond a bound is refused (no
// row identifier comes back) and counted. A connection that sends no request
// within kRequestDeadlineMs is let go (and is the first to go when every
// slot is taken); one that has had its answer and sends nothing for
// kIdleDeadlineMs goes too, unless it holds a row (the silent longest goes
// first when every slot is taken and none is new); and one address holds a
// few connections at most.
class StandIn
{
public:
    enum : size_t
    {
        kMaxConnections = 64,
        kRequestDeadlineMs = 5000,
        kIdleDeadlineMs = 10000,
        kMaxTablesPerHost = 4,
        kMaxBytesPerHost = 16 * 1024,
        kMaxRowsPerTable = 1024,
        kMaxTables = 256
    };
    StandIn();
    ~StandIn();
    bool Start(uint16_t port, const char* host = "127.0.0.1");
    void Stop();
    uint16_t GetPort() const;
    // Answers every waiting message; call it often.
    void Update();
    size_t GetRowCount(const std::string& table) const;
    // Row updates received so far, and those refused by a bound.
    size_t GetUpdateCount() const { return m_UpdateCount; }
    size_t GetRefusedCount() const { return m_RefusedCount; }
    size_t GetTableCount() const { return m_Tables.size(); }
    int GetConnectionCount() const { return m_Peer->NumberOfConnections(); }
    // From now on, row updates and queries are answered by sending the asker
    // to another master server and facilitator (a moved service); an unset
    // master address turns this off.
    void SetRedirect(const PeerKit::SystemAddress& master, const PeerKit::SystemAddress& facilitator);
    // Prints a line for each registration (row update) and query it
    // answers, for the program's operator.
    void SetLogRequests(bool log) { m_LogRequests = log; }
    // How long a connection without a row may stay silent (default
    // kIdleDeadlineMs; 0: for ever).
    void SetIdleDeadline(uint32_t ms);

private:
    struct Row
    {
        uint32_t id;
        PeerKit::SystemAddress owner;
        std::string guid;
        std::vector<NamedCell> cells;
    };
    void UpdateRow(PeerKit::BitStream& in, const PeerKit::Packet& packet);
    void RemoveRow(PeerKit::BitStream& in, const PeerKit::Packet& packet);
    void Query(PeerKit::BitStream& in, const PeerKit::Packet& packet);
    void DropRowsOf(const PeerKit::SystemAddress& owner);
    void SendRedirect(const PeerKit::SystemAddress& to);
    bool MayStore(const std::string& table, const Row& row) const;
    bool HoldsRows(const PeerKit::SystemAddress& owner) const;
    bool HasEmptyTable() const;
    void MakeRoomForTable();
    static size_t RowBytes(const Row& row);

    PeerKit::Peer* m_Peer;
    std::map<std::string, std::vector<Row>> m_Tables;
    uint32_t m_NextRowID = 1;
    size_t m_UpdateCount = 0;
    size_t m_RefusedCount = 0;
    bool m_LogRequests = false;
    uint32_t m_IdleDeadlineMs = kIdleDeadlineMs;
    PeerKit::SystemAddress m_RedirectMaster, m_RedirectFacilitator;
};
} // namespace HostTable
