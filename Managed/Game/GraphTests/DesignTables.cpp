/*
 * Turns `.table` text into Table objects and answers lookups on them, throwing Unreadable through
 * Fail when the text or a lookup does not fit. Load takes a file's text from Text, has Parse build
 * the named table and keeps both in static maps guarded by mutexes. Parse works line by line:
 * Opened spots the table names, Skipped the lines to pass over, and Cells cuts up the rest. Each
 * Row looks its columns up through a pointer to its Table, so Adopt must run whenever a table's
 * rows have been filled or copied.
 */
#include "Managed/Game/GraphTests/DesignTables.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace DesignTables
{
namespace
{
// Carriage returns count as blanks too, so a line ending in "\r\n" reads the same as one ending in
// "\n".
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A line with n bars gives n + 1 cells, empty ones included: "1 | - | x" gives "1", "" and "x".
// Parse relies on this count to compare a row with its header.
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    size_t from = 0;
    for (;;)
    {
        const size_t bar = line.find('|', from);
        std::string cell = Trimmed(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        cells.push_back(cell == "-" ? "" : cell);
        if (bar == std::string::npos)
            return cells;
        from = bar + 1;
    }
}

bool Skipped(const std::string& line)
{
    const std::string trimmed = Trimmed(line);
    return trimmed.empty() || trimmed[0] == '#';
}

// "[name]" -> name; "" for any other line.
std::string Opened(const std::string& line)
{
    const std::string trimmed = Trimmed(line);
    // "[]" is too short to pass, and "[ ]" trims to nothing below, so neither opens a table.
    if (trimmed.size() < 3 || trimmed.front() != '[' || trimmed.back() != ']')
        return "";
    return Trimmed(trimmed.substr(1, trimmed.size() - 2));
}

// A line of 0 means no single line is to blame and leaves the number out of the message. Being
// noreturn, it lets ColumnIndex end without a return value.
[[noreturn]] void Fail(const std::string& file, int line, const std::string& why)
{
    std::ostringstream message;
    message << "Data/" << file;
    if (line > 0)
        message << ":" << line;
    message << ": " << why;
    throw Unreadable(message.str());
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
} // namespace

const std::string& Row::operator[](const std::string& column) const
{
    // The index fits because Parse refuses a row whose cell count differs from the header's.
    return m_Cells[m_Table->ColumnIndex(column)];
}

std::vector<std::string> Row::List(const std::string& column) const
{
    std::vector<std::string> parts;
    const std::string& cell = (*this)[column];
    // Without this return the loop would give one empty part for an empty cell. Empty parts
    // between commas are kept: "a,,b" gives three.
    if (cell.empty())
        return parts;
    size_t from = 0;
    for (;;)
    {
        const size_t comma = cell.find(',', from);
        parts.push_back(Trimmed(cell.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
        if (comma == std::string::npos)
            return parts;
        from = comma + 1;
    }
}

long Row::Number(const std::string& column) const
{
    const std::string& cell = (*this)[column];
    size_t used = 0;
    long value = 0;
    try
    {
        // stol stops at the first character that is no digit, so `used` shows whether the whole
        // cell was read: "3x" uses 1 of 2 characters and is refused.
        value = std::stol(cell, &used);
    }
    catch (const std::exception&)
    {
        // Text without a number and a value too large for long both throw; 0 used characters sends
        // them to the failure below. An empty cell needs its own test there, as 0 would equal its
        // size.
        used = 0;
    }
    if (cell.empty() || used != cell.size())
        Fail(m_Table->File(), m_Line, "the cell under '" + column + "' is not a whole number: '" + cell + "'");
    return value;
}

std::string Row::Where() const
{
    return "Data/" + m_Table->File() + ":" + std::to_string(m_Line);
}

Table::Table(const Table& other)
    : m_File(other.m_File), m_Name(other.m_Name), m_Columns(other.m_Columns), m_Rows(other.m_Rows)
{
    // The copied rows still point at the other table, which may be gone before this one.
    Adopt();
}

Table& Table::operator=(const Table& other)
{
    m_File = other.m_File;
    m_Name = other.m_Name;
    m_Columns = other.m_Columns;
    m_Rows = other.m_Rows;
    Adopt();
    return *this;
}

// The class declares its copy operations and so has no implicit moves: a table passed on by value,
// as into Load's map, is copied and its rows are pointed at the new address here.
void Table::Adopt()
{
    for (Row& row : m_Rows)
        row.m_Table = this;
}

size_t Table::ColumnIndex(const std::string& column) const
{
    for (size_t i = 0; i < m_Columns.size(); ++i)
        if (m_Columns[i] == column)
            return i;
    Fail(m_File, 0, "the table [" + m_Name + "] has no column '" + column + "'");
}

std::vector<std::string> Table::Column(const std::string& column) const
{
    const size_t index = ColumnIndex(column);
    std::vector<std::string> cells;
    for (const Row& row : m_Rows)
        cells.push_back(row.m_Cells[index]);
    return cells;
}

// A row whose chosen cells are all empty still gives a line, an empty one, so the result has one
// line for each row.
std::vector<std::string> Table::Lines(const std::vector<std::string>& columns) const
{
    std::vector<size_t> indices;
    for (const std::string& column : columns)
        indices.push_back(ColumnIndex(column));
    std::vector<std::string> lines;
    for (const Row& row : m_Rows)
    {
        std::string line;
        for (size_t index : indices)
            if (!row.m_Cells[index].empty())
                line += (line.empty() ? "" : " ") + row.m_Cells[index];
        lines.push_back(line);
    }
    return lines;
}

// The rows returned are copies that still point at this table for their column lookups, so they
// must not outlive it.
std::vector<Row> Table::Where(const std::string& column, const std::string& value) const
{
    const size_t index = ColumnIndex(column);
    std::vector<Row> rows;
    for (const Row& row : m_Rows)
        if (row.m_Cells[index] == value)
            rows.push_back(row);
    return rows;
}

const Row& Table::Only(const std::string& column, const std::string& value) const
{
    const size_t index = ColumnIndex(column);
    const Row* found = nullptr;
    for (const Row& row : m_Rows)
        if (row.m_Cells[index] == value)
        {
            // The search goes on after the first match just to find a second one, and the message
            // gives that second row's line.
            if (found)
                Fail(m_File, row.m_Line, "the table [" + m_Name + "] has two rows with '" + value + "' under '" + column + "'");
            found = &row;
        }
    if (!found)
        Fail(m_File, 0, "the table [" + m_Name + "] has no row with '" + value + "' under '" + column + "'");
    return *found;
}

// Reads on to the end of the text even after the table is found, since a second table of the same
// name must be refused. Line numbers in messages count from 1, hence the `+ 1` on each index.
Table Parse(const std::string& text, const std::string& file, const std::string& name)
{
    const std::vector<std::string> lines = SplitLines(text);
    Table table;
    table.m_File = file;
    table.m_Name = name;
    bool found = false;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (Opened(lines[i]) != name)
            continue;
        if (found)
            Fail(file, int(i + 1), "the table [" + name + "] is named twice");
        found = true;
        size_t at = i + 1;
        while (at < lines.size() && Skipped(lines[at]))
            ++at;
        // Reaching the next table's name before any header is blamed on the line that opened this
        // table.
        if (at == lines.size() || !Opened(lines[at]).empty())
            Fail(file, int(i + 1), "the table [" + name + "] has no header line");
        table.m_Columns = Cells(lines[at]);
        for (const std::string& column : table.m_Columns)
            if (column.empty())
                Fail(file, int(at + 1), "the table [" + name + "] has a column without a name");
        for (++at; at < lines.size() && Opened(lines[at]).empty(); ++at)
        {
            if (Skipped(lines[at]))
                continue;
            Row row;
            row.m_Cells = Cells(lines[at]);
            row.m_Line = int(at + 1);
            if (row.m_Cells.size() != table.m_Columns.size())
                Fail(file, row.m_Line,
                     "a row of [" + name + "] has " + std::to_string(row.m_Cells.size()) + " cells, its header " +
                         std::to_string(table.m_Columns.size()));
            table.m_Rows.push_back(row);
        }
        if (table.m_Rows.empty())
            Fail(file, int(i + 1), "the table [" + name + "] has no rows");
        // The loop's ++i then lands on the line that ended the table, which may be the same name
        // again and has to be checked.
        i = at - 1;
    }
    if (!found)
        Fail(file, 0, "there is no table [" + name + "]");
    // Until here the rows have a null table pointer, and any lookup by column needs it.
    table.Adopt();
    return table;
}

std::vector<std::string> Names(const std::string& text, const std::string& file)
{
    std::vector<std::string> names;
    for (const std::string& line : SplitLines(text))
    {
        const std::string name = Opened(line);
        if (!name.empty())
            names.push_back(name);
    }
    if (names.empty())
        Fail(file, 0, "the file holds no table");
    return names;
}

namespace
{
// Returns a reference into the map, which stays valid because a std::map does not move its entries
// when others are added. A failed read throws before anything is stored, so the next call tries
// again.
const std::string& Text(const std::string& file)
{
    static std::mutex lock;
    static std::map<std::string, std::string> texts;
    std::lock_guard<std::mutex> held(lock);
    auto found = texts.find(file);
    if (found != texts.end())
        return found->second;
    std::ifstream in(std::string(DESIGN_TABLES_DIR) + "/" + file);
    if (!in)
        Fail(file, 0, "the file is not there");
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().empty())
        Fail(file, 0, "the file is empty");
    return texts.emplace(file, text.str()).first->second;
}
} // namespace

const Table& Load(const std::string& file, const std::string& name)
{
    static std::mutex lock;
    static std::map<std::string, Table> tables;
    // Text takes and releases its own lock before this function takes its one, so the two are not
    // held together.
    const std::string& text = Text(file);
    std::lock_guard<std::mutex> held(lock);
    // The newline keeps file and name apart, so that "a" with "bc" and "ab" with "c" get different
    // keys.
    const std::string key = file + "\n" + name;
    auto found = tables.find(key);
    if (found != tables.end())
        return found->second;
    // Parse runs first, so a table it refuses leaves no entry behind. The reference returned stays
    // good for later callers, as entries are not removed.
    return tables.emplace(key, Parse(text, file, name)).first->second;
}

std::vector<std::string> Names(const std::string& file)
{
    return Names(Text(file), file);
}
} // namespace DesignTables
