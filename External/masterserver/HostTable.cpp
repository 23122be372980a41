/*
 * Reads and writes typed cells and tables on a bit stream, and keeps an in-memory registry of
 * hosts behind one peer. Update drains the waiting packets and passes row updates, removals and
 * queries to their handlers, which parse the body, work on m_Tables and send any answer to the
 * packet's sender. Rows belong to the sender's address: storing the first one holds that
 * connection, and losing the connection drops them. Start has to succeed before Update can serve
 * anybody, and Stop forgets every row.
 */
#include "External/masterserver/HostTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace PeerKit;

namespace HostTable
{
Cell NumberCell(double value)
{
    Cell cell;
    cell.present = true;
    cell.number = value;
    return cell;
}

Cell TextCell(CellType type, const std::string& text)
{
    Cell cell;
    cell.present = true;
    cell.type = type;
    cell.text = text;
    return cell;
}

// Writes the value alone. The reader must already know the type, from the type byte of an update
// cell or from a table's column header, and an absent cell must not get here, since nothing in the
// bytes would show it.
void WriteCell(BitStream& out, const Cell& cell)
{
    if (cell.type == kNumber)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &cell.number, sizeof bits);
        out.WriteU64(bits);
    }
    else if (cell.type == kText)
        out.WriteString(cell.text);
    else
    {
        out.WriteU32(uint32_t(cell.text.size()));
        out.WriteBytes(reinterpret_cast<const uint8_t*>(cell.text.data()), cell.text.size());
    }
}

// On failure the cell may be half filled and already marked present, so callers give up on it.
// UpdateRow casts a raw byte to CellType, and it is the kBinary test below that turns away a value
// such as 3.
bool ReadCell(BitStream& in, CellType type, Cell& cell)
{
    cell.type = type;
    cell.present = true;
    if (type == kNumber)
    {
        uint64_t bits = 0;
        if (!in.ReadU64(bits))
            return false;
        std::memcpy(&cell.number, &bits, sizeof bits);
        return true;
    }
    if (type == kText)
        return in.ReadString(cell.text, kMaxText);
    if (type != kBinary)
        return false;
    uint32_t size = 0;
    // The claimed size is checked against the limit and the bytes left before the string grows, so
    // a cell that claims 1000 bytes with 10 remaining fails without allocating.
    if (!in.ReadU32(size) || size > kMaxBinary || in.GetNumberOfUnreadBits() / 8 < size)
        return false;
    cell.text.assign(size, '\0');
    return in.ReadBytes(reinterpret_cast<uint8_t*>(&cell.text[0]), size);
}

void WriteTable(BitStream& out, const Table& table)
{
    out.WriteU8(uint8_t(table.columns.size()));
    for (const auto& column : table.columns)
    {
        out.WriteString(column.first);
        out.WriteU8(column.second);
    }
    out.WriteU32(uint32_t(table.rows.size()));
    for (const std::vector<Cell>& row : table.rows)
        for (size_t i = 0; i < table.columns.size(); ++i)
        {
            // A missing cell, or one whose type differs from its column's, is sent as absent. A
            // text cell under a number column gives a 0 bit and no value, which keeps the reader
            // in step, as it decodes by column type.
            const bool present = i < row.size() && row[i].present && row[i].type == table.columns[i].second;
            out.WriteBit(present);
            if (present)
                WriteCell(out, row[i]);
        }
}

bool ReadTable(BitStream& in, Table& table)
{
    table = Table();
    uint8_t columnCount = 0;
    if (!in.ReadU8(columnCount) || columnCount > kMaxColumns)
        return false;
    for (uint8_t i = 0; i < columnCount; ++i)
    {
        std::string name;
        uint8_t type = 0;
        if (!in.ReadString(name, kMaxText) || !in.ReadU8(type) || type > kBinary)
            return false;
        table.columns.emplace_back(name, CellType(type));
    }
    uint32_t rowCount = 0;
    // Every row holds at least one presence bit per column.
    if (!in.ReadU32(rowCount) || rowCount > kMaxRows ||
        (columnCount > 0 && uint64_t(rowCount) * columnCount > in.GetNumberOfUnreadBits()))
        return false;
    table.rows.reserve(rowCount);
    for (uint32_t r = 0; r < rowCount; ++r)
    {
        std::vector<Cell> row(columnCount);
        for (uint8_t c = 0; c < columnCount; ++c)
        {
            bool present = false;
            if (!in.ReadBit(present))
                return false;
            row[c].type = table.columns[c].second;
            if (present && !ReadCell(in, table.columns[c].second, row[c]))
                return false;
        }
        table.rows.push_back(std::move(row));
    }
    return true;
}

// ---------------------------------------------------------------------------
// The stand-in master server

namespace
{
const char* const kSystemColumns[] = {"__SystemAddress", "__SystemPort", "__RowID", "__LastUpdate"};
// Query adds four system columns and a GUID column to a row's cells, so a reply has at most 4 + 16
// + 1 = 21 columns, which fits the u8 count and kMaxColumns.
constexpr uint8_t kMaxCellsPerRow = 16;

} // namespace

StandIn::StandIn() : m_Peer(Peer::Create()) {}

StandIn::~StandIn()
{
    Stop();
    Peer::Destroy(m_Peer);
}

bool StandIn::Start(uint16_t port, const char* host)
{
    if (!m_Peer->Startup(int(kMaxConnections), port, host))
        return false;
    m_Peer->SetMaximumIncomingConnections(int(kMaxConnections));
    // A peer that asks nothing of the master server goes, and makes room for
    // one that does; one address holds a few connections at most (the
    // peer layer's default).
    m_Peer->SetConfirmDeadline(kRequestDeadlineMs);
    // A peer that has had its answer and asks nothing more goes too (the
    // silent longest first when every slot is taken), but for a registered
    // host: its connection is its registration.
    m_Peer->SetIdleDeadline(m_IdleDeadlineMs);
    return true;
}

// Rows stand for live connections and go with them. m_NextRowID and the counters carry on, so a
// later Start continues the numbering.
void StandIn::Stop()
{
    if (m_Peer->IsActive())
        m_Peer->Shutdown(100);
    m_Tables.clear();
}

uint16_t StandIn::GetPort() const
{
    return m_Peer->GetInternalID().port;
}

size_t StandIn::GetRowCount(const std::string& table) const
{
    auto it = m_Tables.find(table);
    return it == m_Tables.end() ? 0 : it->second.size();
}

void StandIn::Update()
{
    for (Packet* packet = m_Peer->Receive(); packet != nullptr; packet = m_Peer->Receive())
    {
        BitStream in(packet->data, packet->length);
        uint8_t id = 0;
        in.ReadU8(id);
        // A connection event sent as data is no event.
        if (IsPeerLayerMessage(id) && !packet->peerEvent)
            id = 0;
        if (id == ID_DATABASE_UPDATE_ROW || id == ID_DATABASE_QUERY_REQUEST || id == ID_DATABASE_REMOVE_ROW)
            m_Peer->ConfirmConnection(packet->systemAddress);
        // While a redirect is set, updates and queries do not reach m_Tables. Removals and
        // disconnects still do, so rows stored earlier can be cleared.
        if ((id == ID_DATABASE_UPDATE_ROW || id == ID_DATABASE_QUERY_REQUEST) &&
            m_RedirectMaster != UNASSIGNED_SYSTEM_ADDRESS)
            SendRedirect(packet->systemAddress);
        else if (id == ID_DATABASE_UPDATE_ROW)
            UpdateRow(in, *packet);
        else if (id == ID_DATABASE_REMOVE_ROW)
            RemoveRow(in, *packet);
        else if (id == ID_DATABASE_QUERY_REQUEST)
            Query(in, *packet);
        else if (id == ID_DISCONNECTION_NOTIFICATION || id == ID_CONNECTION_LOST)
            DropRowsOf(packet->systemAddress);
        m_Peer->DeallocatePacket(packet);
    }
}

void StandIn::SetRedirect(const SystemAddress& master, const SystemAddress& facilitator)
{
    m_RedirectMaster = master;
    m_RedirectFacilitator = facilitator;
}

void StandIn::SendRedirect(const SystemAddress& to)
{
    BitStream out;
    out.WriteU8(ID_MASTER_SERVER_REDIRECT);
    m_RedirectMaster.Write(out);
    m_RedirectFacilitator.Write(out);
    m_Peer->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false);
}

// Parses the whole message before touching m_Tables, so a short or malformed one changes nothing,
// is not counted and gets no answer. The tag, mode and row ID are read only to move past them: the
// row is found by its owner.
void StandIn::UpdateRow(BitStream& in, const Packet& packet)
{
    uint8_t tag[3];
    std::string table;
    uint8_t mode = 0, count = 0;
    bool hasID = false;
    uint32_t rowID = 0;
    if (!in.ReadBytes(tag, 3) || !in.ReadString(table, kMaxTableName) || table.empty() || !in.ReadU8(mode) ||
        !in.ReadBit(hasID) || (hasID && !in.ReadU32(rowID)) || !in.ReadU8(count) || count > kMaxCellsPerRow)
        return;
    Row row{0, packet.systemAddress, packet.guid.ToString(), {}};
    for (uint8_t i = 0; i < count; ++i)
    {
        NamedCell named;
        uint8_t type = 0;
        if (!in.ReadString(named.name, kMaxText) || !in.ReadU8(type) || !ReadCell(in, CellType(type), named.cell))
            return;
        row.cells.push_back(std::move(named));
    }
    ++m_UpdateCount;
    if (!MayStore(table, row))
    {
        ++m_RefusedCount;
        return;
    }
    // Has to come after MayStore, which has made sure that a full map contains an empty table, and
    // before m_Tables[table], which inserts the name.
    if (m_Tables.count(table) == 0)
        MakeRoomForTable();
    // A host has one row per table: an update replaces it, whatever ID it names.
    std::vector<Row>& rows = m_Tables[table];
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.owner == packet.systemAddress; });
    if (it == rows.end())
    {
        row.id = m_NextRowID++;
        rows.push_back(std::move(row));
        it = rows.end() - 1;
        m_Peer->HoldConnection(packet.systemAddress, true);
    }
    else
    {
        // Keeps the ID the host was given at first, so a later removal by that ID still works. The
        // connection is already held.
        row.id = it->id;
        *it = std::move(row);
    }
    if (m_LogRequests)
    {
        std::printf("Master server: %s registered in \"%s\" as host %u\n", packet.systemAddress.ToString().c_str(),
                    table.c_str(), unsigned(it->id));
        std::fflush(stdout);
    }
    BitStream out;
    out.WriteU8(ID_MASTER_SERVER_ROW_ID);
    out.WriteU32(it->id);
    m_Peer->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, packet.systemAddress, false);
}

// Fixed struct sizes count too, so even empty cells use up part of the host's kMaxBytesPerHost.
size_t StandIn::RowBytes(const Row& row)
{
    size_t bytes = sizeof(Row) + row.guid.size();
    for (const NamedCell& cell : row.cells)
        bytes += sizeof(NamedCell) + cell.name.size() + cell.cell.text.size();
    return bytes;
}

// Whether the host's row may go into the table (replacing its row there).
bool StandIn::MayStore(const std::string& table, const Row& row) const
{
    // The sum starts with the new row and adds only the host's rows in other tables. The row to be
    // replaced is left out, or an update would be charged for both.
    size_t tables = 0, bytes = RowBytes(row);
    bool replaces = false;
    for (const auto& entry : m_Tables)
        for (const Row& stored : entry.second)
            if (stored.owner == row.owner)
            {
                if (entry.first == table)
                    replaces = true;
                else
                {
                    ++tables;
                    bytes += RowBytes(stored);
                }
            }
    // The count covers the other tables, hence the + 1. A host with rows in four tables may update
    // one of them (3 + 1 = 4), but a fifth table gives 4 + 1 = 5 and is refused.
    if (tables + 1 > kMaxTablesPerHost || bytes > kMaxBytesPerHost)
        return false;
    auto found = m_Tables.find(table);
    if (found == m_Tables.end())
        return m_Tables.size() < kMaxTables || HasEmptyTable();
    return replaces || found->second.size() < kMaxRowsPerTable;
}

bool StandIn::HasEmptyTable() const
{
    for (const auto& entry : m_Tables)
        if (entry.second.empty())
            return true;
    return false;
}

// A new table takes the place of one whose hosts have all gone.
void StandIn::MakeRoomForTable()
{
    if (m_Tables.size() < kMaxTables)
        return;
    for (auto it = m_Tables.begin(); it != m_Tables.end(); ++it)
        if (it->second.empty())
        {
            m_Tables.erase(it);
            return;
        }
}

void StandIn::RemoveRow(BitStream& in, const Packet& packet)
{
    std::string table;
    uint32_t rowID = 0;
    if (!in.ReadString(table, kMaxTableName) || !in.ReadU32(rowID))
        return;
    auto found = m_Tables.find(table);
    if (found == m_Tables.end())
        return;
    // Only the host that owns a row may remove it.
    std::vector<Row>& rows = found->second;
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const Row& r) { return r.id == rowID && r.owner == packet.systemAddress; }),
               rows.end());
    // The hold covers the whole connection, so a host that removes its row in one table but has
    // one in another keeps it.
    if (!HoldsRows(packet.systemAddress))
        m_Peer->HoldConnection(packet.systemAddress, false);
}

bool StandIn::HoldsRows(const SystemAddress& owner) const
{
    for (const auto& table : m_Tables)
        for (const Row& row : table.second)
            if (row.owner == owner)
                return true;
    return false;
}

void StandIn::SetIdleDeadline(uint32_t ms)
{
    m_IdleDeadlineMs = ms;
    m_Peer->SetIdleDeadline(ms);
}

void StandIn::Query(BitStream& in, const Packet& packet)
{
    uint8_t tag[3];
    std::string name;
    if (!in.ReadBytes(tag, 3) || !in.ReadString(name, kMaxTableName))
        return;
    BitStream out;
    auto found = m_Tables.find(name);
    if (m_LogRequests)
    {
        std::printf("Master server: %s asked for the hosts of \"%s\": %zu\n", packet.systemAddress.ToString().c_str(),
                    name.c_str(), found != m_Tables.end() ? found->second.size() : size_t(0));
        std::fflush(stdout);
    }
    // A table whose hosts have all gone may still be in the map and then gets a normal reply with
    // no rows; this answer is for names the map does not have.
    if (found == m_Tables.end())
    {
        out.WriteU8(ID_DATABASE_UNKNOWN_TABLE);
        m_Peer->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, packet.systemAddress, false);
        return;
    }
    Table table;
    for (const char* column : kSystemColumns)
        table.columns.emplace_back(column, column == kSystemColumns[0] ? kText : kNumber);
    // The first row's cells decide the custom columns for the whole reply. A cell that only a
    // later row has is left out, and one whose type differs from the column's goes out as absent
    // in WriteTable.
    const std::vector<Row>& rows = found->second;
    if (!rows.empty())
        for (const NamedCell& cell : rows.front().cells)
            table.columns.emplace_back(cell.name, cell.cell.type);
    table.columns.emplace_back("GUID", kText);
    for (const Row& row : rows)
    {
        // Must follow the order of kSystemColumns, as cells are matched to columns by position.
        std::vector<Cell> cells = {TextCell(kText, row.owner.ToString(false)), NumberCell(row.owner.port),
                                   NumberCell(row.id), NumberCell(0)};
        // Skips the four system columns and the last one, GUID. With two custom cells there are 7
        // columns and c takes 4 and 5. The first cell of a given name wins, and a missing one
        // becomes an absent Cell.
        for (size_t c = 4; c + 1 < table.columns.size(); ++c)
        {
            auto it = std::find_if(row.cells.begin(), row.cells.end(),
                                   [&](const NamedCell& n) { return n.name == table.columns[c].first; });
            cells.push_back(it != row.cells.end() ? it->cell : Cell());
        }
        cells.push_back(TextCell(kText, row.guid));
        table.rows.push_back(std::move(cells));
    }
    out.WriteU8(ID_DATABASE_QUERY_REPLY);
    WriteTable(out, table);
    m_Peer->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, packet.systemAddress, false);
}

// Emptied tables stay in the map, where MakeRoomForTable can give their place to a new one once
// kMaxTables is reached. No hold is released here, because this runs when the connection has
// ended.
void StandIn::DropRowsOf(const SystemAddress& owner)
{
    for (auto& table : m_Tables)
        table.second.erase(
            std::remove_if(table.second.begin(), table.second.end(), [&](const Row& r) { return r.owner == owner; }),
            table.second.end());
}
} // namespace HostTable
