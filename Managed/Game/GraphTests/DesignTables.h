#pragma once

// The graphs' design tables: the facts each graph is built to (names,
// values, times, orders, edges), kept under Data/ as `.table` files that the
// checks read, and never made from the graphs' code, so a check and what it
// checks stay apart.
//
// A `.table` file is plain text, one row a line:
//
//     # a comment line
//     [chain 1]
//     step | node                | objects     | value | then
//     1    | setPuzzleItemState7 | puzzleItem1 | 0     | next
//     2    | playAnimation1      | puzzleItem2 | -     | Finished: 3
//
// `[name]` opens a table; its first line is the header (column names), each
// line after it a row with as many cells as the header has columns, up to
// the next `[` line or the end. Cells are trimmed, `-` is an empty cell, a
// blank line is skipped. A file, or a table, that is missing, empty, named
// twice, or holds a row the reader cannot read fails the test that asked.

#include <stdexcept>
#include <string>
#include <vector>

namespace DesignTables
{
// What a table that cannot be read throws: gtest reports it, with the file,
// line and reason, as the asking test's failure.
struct Unreadable : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

class Table;

class Row
{
public:
    // The cell under `column`; a column the table lacks throws.
    const std::string& operator[](const std::string& column) const;
    // The cell split at commas, each part trimmed ("" gives no parts).
    std::vector<std::string> List(const std::string& column) const;
    // The cell as a whole number; a cell that is not one throws.
    long Number(const std::string& column) const;

    const std::vector<std::string>& Cells() const { return m_Cells; }
    // "Data/<file>:<line>", for messages.
    std::string Where() const;

private:
    friend class Table;
    friend Table Parse(const std::string& text, const std::string& file, const std::string& name);
    const Table* m_Table = nullptr;
    std::vector<std::string> m_Cells;
    int m_Line = 0;
};

class Table
{
public:
    Table() = default;
    Table(const Table& other);
    Table& operator=(const Table& other);

    const std::string& File() const { return m_File; }
    const std::string& Name() const { return m_Name; }
    const std::vector<std::string>& Columns() const { return m_Columns; }
    const std::vector<Row>& Rows() const { return m_Rows; }

    // Every row's cell under `column`, in row order.
    std::vector<std::string> Column(const std::string& column) const;
    // Every row as "cell cell ..." of the given columns, in row order (empty
    // cells left out), the form the checks compare lists in.
    std::vector<std::string> Lines(const std::vector<std::string>& columns) const;
    // The rows whose cell under `column` is `value`, in row order.
    std::vector<Row> Where(const std::string& column, const std::string& value) const;
    // The one row whose cell under `column` is `value`; none or several throw.
    const Row& Only(const std::string& column, const std::string& value) const;

    size_t ColumnIndex(const std::string& column) const;

private:
    friend Table Parse(const std::string& text, const std::string& file, const std::string& name);
    void Adopt();
    std::string m_File;
    std::string m_Name;
    std::vector<std::string> m_Columns;
    std::vector<Row> m_Rows;
};

// The table `name` of `text` (the contents of `file`, named in messages).
Table Parse(const std::string& text, const std::string& file, const std::string& name);

// The names of the tables of `text`, in their order; a file with none throws.
std::vector<std::string> Names(const std::string& text, const std::string& file);

// The table `name` of Data/<file> (read once, then kept).
const Table& Load(const std::string& file, const std::string& name);

// The names of Data/<file>'s tables, in their order.
std::vector<std::string> Names(const std::string& file);
} // namespace DesignTables
