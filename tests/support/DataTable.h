// A QtTest data table of typed columns: the columns named once, then a row a line, each value
// taking its column's type as written, so that a literal needs no spelled-out conversion:
//   const DataTable<QString, int> row("field", "length");   // in a test's _data()
//   row("a long entry", "Edit1", 40);                       // QString("Edit1") << 40
#pragma once

#include <QTest>

template <typename... Columns> class DataTable {
public:
    template <typename... Names>
    requires(sizeof...(Names) == sizeof...(Columns)) explicit DataTable(const Names&... names) {
        (QTest::addColumn<Columns>(names), ...);
    }

    void operator()(const char* tag, const Columns&... values) const {
        (QTest::newRow(tag) << ... << values);
    }
};
