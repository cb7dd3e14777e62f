// The table component: an in-memory copy of one table's rows in index order,
// a cursor over the rows that pass the filter, an edit buffer, and
// write-through of every post and delete.
#include "platform/db/dbimpl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace db {

using namespace detail;

namespace {

} // namespace

// What the file holds for columns of a row that their fields do not hold as
// it is (detail::misfitOf), as the row was read, in column order.
struct RowMisfits {
    // One column's note: the stored column's index and the text saying why the field does not hold
    // what the file has.
    struct Misfit {
        int column;
        QString why;
    };
    std::vector<Misfit> list;
};

namespace {

using Misfit = RowMisfits::Misfit;

// One row as read: its SQLite rowid, which serves as its identity and bookmark, and one value per
// stored column in the structure's column order.
struct Row {
    qint64 rowid = 0;
    std::vector<QVariant> v;
    // Whether the filter handler accepted the row the last time it was asked.
    bool pass = true;
    // None for nearly every row.
    std::shared_ptr<RowMisfits> misfits = {};

    // The columns given new values hold what the file now holds.
    template <class Changed>
    void settle(Changed changed)
    {
        // Rows without misfits hold no object, so there is nothing to settle.
        if (!misfits)
            return;
        std::erase_if(misfits->list, [&](const Misfit& m) { return changed(size_t(m.column)); });
        // An empty list is released, so that a row with no misfits again holds a null pointer.
        if (misfits->list.empty())
            misfits.reset();
    }
};

// The same value held the same way (a double to the bit).
bool sameHeld(const QVariant& a, const QVariant& b)
{
    // Both null counts as equal. Doubles are compared bit for bit, so 0.0 and -0.0 differ while
    // two equal NaNs match. Types other than double, int, string and bool always compare unequal,
    // so callers treat them as changed.
    if (heldNull(a) || heldNull(b))
        return heldNull(a) && heldNull(b);
    if (holdsDouble(a))
        return holdsDouble(b) && std::memcmp(a.constData(), b.constData(), sizeof(double)) == 0;
    if (holdsInt(a))
        return holdsInt(b) && *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
    if (a.typeId() == QMetaType::Bool)
        return *static_cast<const bool*>(a.constData()) == *static_cast<const bool*>(b.constData());
    return false;
}

} // namespace

struct Table::Impl {
    // The quoted name and the failure text are built once, from the table name the component was
    // constructed with.
    explicit Impl(Table* owner)
        : t(owner), quotedName(quoteIdent(owner->tableName_)),
          postWhat(QStringLiteral("Cannot post a row of table ") + owner->tableName_)
    {
    }

    Table* t;
    const QString quotedName;     // the table's name as SQL writes it
    const QString postWhat;       // what a failed post could not do
    bool active = false;
    // Whether meta and the field objects reflect the file; SetColumns clears it so the next use
    // reads the structure again.
    bool metaLoaded = false;
    TableMeta meta;
    // Field i stands for column i of meta.
    std::vector<std::unique_ptr<Field>> dataFields;   // by column
    std::vector<std::unique_ptr<Field>> calcFields;
    // Field objects whose column is gone are kept alive with index -1, so pointers callers hold
    // stay valid, and loadMeta can revive them if the column comes back.
    std::vector<std::unique_ptr<Field>> stale;        // their column went away
    std::unordered_map<QString, Field*> byName;       // case-folded name, data fields first
    std::unordered_map<QString, Field*> bySpelling;   // the name as the table spells it

    // Sorted by less(): the selected index's columns, then rowid.
    std::vector<Row> rows;        // in index order
    // Indices into rows, in ascending order; posOfRow's binary search depends on that.
    std::vector<int> visible;     // rows passing the filter
    // -1 when no row is visible.
    int cur = -1;                 // position in visible
    bool bof = true, eof = true;

    DataSetState state = DataSetState::Inactive;
    // One value per column, and changed marks which of them the edit or insert has set.
    std::vector<QVariant> buf;    // the row being edited or inserted
    std::vector<bool> changed;
    bool modified = false;
    qint64 editRowid = 0;
    // The visible position where the row being inserted is shown.
    int insertPos = 0;
    // Where Cancel puts the cursor back after an insert.
    qint64 rowidBeforeInsert = 0;

    // The SQL of the write statements for this structure, built once: an
    // insert of every column, and an update for each set of columns posted
    // (rows of one table mostly change the same few sets).
    QString insertSql;
    void buildInsertSql()
    {
        // Built once per structure: loadMeta clears it. For columns a and b it reads INSERT INTO
        // "t"("a","b") VALUES(?,?).
        if (!insertSql.isEmpty())
            return;
        QString cols, marks;
        for (const auto& c : meta.columns) {
            if (!cols.isEmpty()) {
                cols += QLatin1Char(',');
                marks += QLatin1Char(',');
            }
            cols += c.quoted;
            marks += QLatin1Char('?');
        }
        insertSql = QStringLiteral("INSERT INTO ") + quotedName + QLatin1Char('(') + cols + QStringLiteral(") VALUES(")
                    + marks + QLatin1Char(')');
    }
    // The last read's SQL and what it was built for (range column, order).
    QString selectSql, selectFor;
    // Keyed by the changed mask of a post; writeRow clears it once it holds 64 entries.
    std::unordered_map<std::vector<bool>, QString> updateSqls;

    // Rows kept from the last Close with the store's mark at that moment:
    // opening again while the mark is unchanged takes them back instead of
    // reading every row and column again.
    struct Kept {
        bool valid = false;
        StoreMark mark;
        QString rangeField;
        QVariant rangeValue;
        std::vector<Row> rows;
    } kept;
    // The rows hold just what reading them again would give. Not so when a
    // text column has no text storage ("007" reads back as 7), or a number
    // was posted that the file holds otherwise (NaN as null, -0 as 0).
    bool asStored = false;
    // When a text column lacks text storage, SQLite may turn text that looks like a number into a
    // number, so the rows read may no longer match what was posted.
    bool textStored = false;      // every Alpha and Memo column stores text
    // The Number columns, whose values numbersStoredAsHeld checks after each write.
    std::vector<int> numberCols;
    StoreMark loadedMark;         // the store when the rows were read
    // Got from writeCount on the first write and kept.
    quint64* writes = nullptr;    // the engine's count of writes to the table

    std::vector<QVariant> calc;   // calculated values of the current row
    // Set only while the filter or calculated-field handler looks at a row; field reads then go to
    // that row and to evalCalc.
    const std::vector<QVariant>* evalData = nullptr;   // a row looked at by a handler
    std::vector<QVariant>* evalCalc = nullptr;
    bool inCalc = false;

    // A nesting count: notify() sends nothing while it is above zero.
    int disable = 0;
    // The state and activity at the outermost DisableControls, which EnableControls compares with.
    DataSetState disableState = DataSetState::Inactive;
    bool disableActive = false;
    std::vector<DataLink*> links;

    // ---- basics ----

    sqlite3* conn() { return Engine::instance().Connection(t->alias_); }
    QString name() const { return t->tableName_; }

    void checkActive() const
    {
        // Every operation that needs rows calls this first.
        if (!active)
            throw DbError(QStringLiteral("Cannot perform this operation on a closed table (%1)").arg(t->tableName_));
    }

    int ncols() const { return int(dataFields.size()); }

    void notify(void (DataLink::*fn)())
    {
        // Nothing is sent while controls are disabled.
        if (disable > 0 || links.empty())
            return;
        if (links.size() == 1) {
            (links.front()->*fn)();
            return;
        }
        // A link may remove itself or another while being told.
        const auto copy = links;
        for (DataLink* l : copy)
            if (std::find(links.begin(), links.end(), l) != links.end())
                (l->*fn)();
    }

    // ---- metadata and fields ----

    void ensureMeta()
    {
        // Reads the structure on first use, so fields can be looked up before Open.
        if (!metaLoaded)
            loadMeta(fileMeta());
    }

    // The table's structure in the file, narrowed to the columns set; an
    // index over a column left out goes with it.
    TableMeta fileMeta()
    {
        // moved maps each file column to its index among the kept columns, or -1. With file
        // columns a, b and c and columns_ set to a and c, moved is {0,-1,1}: an index on c becomes
        // index on column 1, an index on a and b is dropped, and an auto-increment b becomes -1.
        TableMeta m = readMeta(conn(), name());
        if (t->columns_.isEmpty())
            return m;
        std::vector<int> moved(m.columns.size(), -1);
        std::vector<ColumnInfo> kept;
        for (size_t i = 0; i < m.columns.size(); ++i)
            if (t->columns_.contains(m.columns[i].name, Qt::CaseInsensitive)) {
                moved[i] = int(kept.size());
                kept.push_back(m.columns[i]);
            }
        m.columns = std::move(kept);
        m.autoIncColumn = m.autoIncColumn < 0 ? -1 : moved[size_t(m.autoIncColumn)];
        std::vector<IndexInfo> indexes;
        for (IndexInfo& ix : m.indexes) {
            bool whole = true;
            for (int& c : ix.columns)
                whole = whole && (c = moved[size_t(c)]) >= 0;
            if (whole)
                indexes.push_back(std::move(ix));
        }
        m.indexes = std::move(indexes);
        return m;
    }

    // Keeps every persistent field object: a field whose column still exists
    // follows it, new columns get new objects, vanished ones go stale.
    void loadMeta(TableMeta m)
    {
        // Field objects are matched to columns by name without case, first among the current
        // fields and then among stale ones; a matched object is moved out of its pool, so each one
        // is used at most once.
        std::vector<std::unique_ptr<Field>> old = std::move(dataFields);
        dataFields.clear();
        for (size_t i = 0; i < m.columns.size(); ++i) {
            const ColumnInfo& c = m.columns[i];
            std::unique_ptr<Field> f;
            for (auto* pool : {&old, &stale})
                for (auto& o : *pool)
                    if (!f && o && o->name_.compare(c.name, Qt::CaseInsensitive) == 0)
                        f = std::move(o);
            if (f) {
                f->name_ = c.name;
                f->type_ = c.type;
                f->size_ = c.size;
                f->index_ = int(i);
            } else {
                f.reset(new Field(t, c.name, c.type, c.size, int(i), false));
            }
            dataFields.push_back(std::move(f));
        }
        // Stale slots emptied by revived fields are removed before the leftover fields join them.
        stale.erase(std::remove(stale.begin(), stale.end(), nullptr), stale.end());
        for (auto& o : old)
            if (o) {
                // Index -1 makes valueRef and setValue refuse the field with a clear error.
                o->index_ = -1;
                stale.push_back(std::move(o));
            }
        for (size_t k = 0; k < calcFields.size(); ++k)
            calcFields[k]->index_ = int(m.columns.size() + k);
        meta = std::move(m);
        metaLoaded = true;
        noteColumns();
        indexNames();
        // The cached SQL names the old columns, so all of it is built again.
        insertSql.clear();
        updateSqls.clear();
        selectSql.clear();
    }

    void noteColumns()
    {
        // textStored stays true only when each Alpha and Memo column's declared type contains
        // CHAR, CLOB or TEXT, SQLite's rule for text affinity.
        textStored = true;
        numberCols.clear();
        for (size_t i = 0; i < meta.columns.size(); ++i) {
            const ColumnInfo& c = meta.columns[i];
            if (c.type == FieldType::Number)
                numberCols.push_back(int(i));
            if (c.type == FieldType::Alpha || c.type == FieldType::Memo) {
                const QString decl = c.declType.toUpper();
                textStored = textStored && (decl.contains(QLatin1String("CHAR")) || decl.contains(QLatin1String("CLOB"))
                                            || decl.contains(QLatin1String("TEXT")));
            }
        }
    }

    void indexNames()
    {
        byName.clear();
        bySpelling.clear();
        for (auto* pool : {&dataFields, &calcFields})
            for (auto& f : *pool) {
                // emplace never replaces, so the first field with a name keeps it: data fields
                // before calculated ones.
                byName.emplace(f->name_.toCaseFolded(), f.get());
                bySpelling.emplace(f->name_, f.get());
            }
    }

    Field* findField(const QString& n)
    {
        // Loads the structure first, so names resolve even while the table is closed.
        ensureMeta();
        // Code names a field as the table spells it; folding the case is
        // needed only otherwise.
        if (auto exact = bySpelling.find(n); exact != bySpelling.end())
            return exact->second;
        auto it = byName.find(n.toCaseFolded());
        return it == byName.end() ? nullptr : it->second;
    }

    // Null when no index is named or the name is unknown; rows are then in rowid order only.
    const IndexInfo* index() const { return meta.findIndex(t->indexName_); }

    // ---- rows ----

    bool less(const Row& a, const Row& b, const IndexInfo* ix) const
    {
        // Ties on the index columns fall back to rowid, which is unique, so no two rows are ever
        // equal and each row has one place.
        if (ix)
            for (size_t k = 0; k < ix->columns.size(); ++k) {
                int c = compareValues(a.v[size_t(ix->columns[k])], b.v[size_t(ix->columns[k])], ix->nocase[k]);
                if (c)
                    return c < 0;
            }
        return a.rowid < b.rowid;
    }

    void sortRows()
    {
        const IndexInfo* ix = index();
        auto cmp = [&](const Row& a, const Row& b) { return less(a, b, ix); };
        // Rows read with orderBy() usually arrive sorted, so the sort is mostly skipped; it still
        // runs when compareValues orders otherwise than SQLite.
        if (!std::is_sorted(rows.begin(), rows.end(), cmp))
            std::sort(rows.begin(), rows.end(), cmp);
    }

    // SQLite's order for the selected index, so that the rows mostly arrive sorted.
    QString orderBy() const
    {
        // For an index on name without case this gives " ORDER BY "name" COLLATE NOCASE,rowid".
        QStringList terms;
        if (const IndexInfo* ix = index())
            for (size_t k = 0; k < ix->columns.size(); ++k)
                terms << meta.columns[size_t(ix->columns[k])].quoted
                             + (ix->nocase[k] ? QStringLiteral(" COLLATE NOCASE") : QString());
        terms << QStringLiteral("rowid");
        return QStringLiteral(" ORDER BY ") + terms.join(QLatin1Char(','));
    }

    // Stored column i of the row a statement stands on, read into `r`: what
    // the field does not hold as it is, noted with the row.
    void readColumn(const Stmt& s, size_t i, Row& r) const
    {
        // Column i of the row is statement column i + 1, because column 0 is the rowid.
        const FieldType type = meta.columns[i].type;
        const bool whole = type == FieldType::Short || type == FieldType::Long || type == FieldType::AutoInc;
        const int kind = sqlite3_column_type(s.handle(), int(i) + 1);
        // Numbers in number fields and text in text fields are what the file
        // holds; only a whole number may still be beyond its field's range.
        QString why;
        if (whole && kind == SQLITE_INTEGER) {
            const qint64 x = sqlite3_column_int64(s.handle(), int(i) + 1);
            // The cast to int and back catches values beyond 32 bits; a Short field also rejects
            // values outside -32768 to 32767. So 40000 is noted in a Short column but not in a
            // Long one.
            if (x != qint64(int(x)) || (type == FieldType::Short && (x < -32768 || x > 32767)))
                why = misfitOf(QVariant(x), type);
        } else if (kind != SQLITE_NULL && !(kind == SQLITE_TEXT && (type == FieldType::Alpha || type == FieldType::Memo))
                   && !(type == FieldType::Number && (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT))) {
            why = misfitOf(s.column(int(i) + 1), type);
        }
        r.v[i] = readValue(s, i);
        // Text longer than its field, which the field would cut.
        if (why.isEmpty() && type == FieldType::Alpha && kind == SQLITE_TEXT)
            why = longerThanField(r.v[i].toString(), meta.columns[i].size);
        if (!why.isEmpty()) {
            // The misfit list is made only at a row's first misfit.
            if (!r.misfits)
                r.misfits = std::make_shared<RowMisfits>();
            r.misfits->list.push_back({int(i), why});
        }
    }

    // What a fresh read of stored column i gives: numbers stored as numbers
    // directly, anything else through the general conversion.
    QVariant readValue(const Stmt& s, size_t i) const
    {
        // Takes the usual kind of each field type directly, without going through a general
        // variant.
        sqlite3_stmt* st = s.handle();
        const int c = int(i) + 1;
        const int kind = sqlite3_column_type(st, c);
        if (kind == SQLITE_NULL)
            return QVariant();
        switch (meta.columns[i].type) {
        case FieldType::Number:
            if (kind == SQLITE_FLOAT)
                return QVariant(sqlite3_column_double(st, c));
            if (kind == SQLITE_INTEGER)
                return QVariant(double(sqlite3_column_int64(st, c)));
            break;
        case FieldType::Short:
        case FieldType::Long:
        case FieldType::AutoInc:
            if (kind == SQLITE_INTEGER)
                return QVariant(int(sqlite3_column_int64(st, c)));
            break;
        case FieldType::Alpha:
        case FieldType::Memo:
            if (kind == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                const int bytes = sqlite3_column_bytes(st, c);
                // Empty text reads as null, just as heldText stores empty text as null.
                return bytes > 0 ? QVariant(QString::fromUtf8(text, bytes)) : QVariant();
            }
            break;
        case FieldType::Logical:
            if (kind == SQLITE_INTEGER)
                return QVariant(sqlite3_column_int64(st, c) != 0);
            break;
        }
        if (kind == SQLITE_NULL)
            return QVariant();
        return fromStorage(s.column(c), meta.columns[i].type);
    }

    void loadRows()
    {
        // A range reads only the rows whose range column equals the range value, and the column
        // must exist.
        int rangeColumn = -1;
        if (t->Ranged()) {
            rangeColumn = meta.columnIndex(t->rangeField_);
            if (rangeColumn < 0)
                throw DbError(QStringLiteral("Field '%1' not found in table %2").arg(t->rangeField_, name()));
        }
        const QString order = orderBy();
        // The SELECT is built again only when the range column or the order changed; for no range
        // and no index the key is "-1 ORDER BY rowid".
        const QString builtFor = QString::number(rangeColumn) + order;
        if (selectSql.isEmpty() || selectFor != builtFor) {
            QString sql = QStringLiteral("SELECT rowid");
            for (const auto& c : meta.columns)
                sql += QLatin1Char(',') + c.quoted;
            sql += QStringLiteral(" FROM ") + quotedName;
            if (rangeColumn >= 0)
                sql += QStringLiteral(" WHERE ") + meta.columns[size_t(rangeColumn)].quoted + QStringLiteral("=?");
            selectSql = sql + order;
            selectFor = builtFor;
        }
        Stmt s(conn(), selectSql, QStringLiteral("Cannot read table ") + name(), name());
        if (rangeColumn >= 0) {
            const ColumnInfo& c = meta.columns[size_t(rangeColumn)];
            // The range value is converted to the column's field type first, so it compares the
            // way posted values are stored.
            s.bindStored(1, toFieldValue(t->rangeValue_, c.type, c.size, c.name, false), c.type);
        }
        std::vector<Row> fresh;
        // The previous row count is only a guess at the size.
        fresh.reserve(rows.size());
        const size_t n = meta.columns.size();
        while (s.step()) {
            Row r;
            r.rowid = s.int64(0);
            r.v.resize(n);
            for (size_t i = 0; i < n; ++i)
                readColumn(s, i, r);
            fresh.push_back(std::move(r));
        }
        rows = std::move(fresh);
        sortRows();
        filterAll();
        // A fresh read matches the file, except where text columns lack text storage.
        asStored = textStored;
        // Recorded so that keepRows can tell later whether the file changed.
        loadedMark = storeMark(t->alias_, t->tableName_);
    }

    // Whether the file holds these numbers as they are.
    // (Only the columns listed, when there is a list.)
    bool numbersStoredAsHeld(const std::vector<QVariant>& v, const std::vector<int>* only = nullptr) const
    {
        // A write of NaN or -0.0 leaves the file holding other than the row, so asStored turns
        // false. Posting -0.0, for example, returns false.
        for (int i : only ? *only : numberCols) {
            const QVariant& x = v[size_t(i)];
            if (holdsDouble(x)) {
                const double d = heldDouble(x);
                if (std::isnan(d) || (d == 0 && std::signbit(d)))
                    return false;
            }
        }
        return true;
    }

    // At Close: keeps the rows when they are what the file holds and no one
    // else changed the file since they were read.
    void keepRows()
    {
        // Cleared first, so that every early return leaves nothing kept.
        kept.valid = false;
        kept.rows.clear();
        // Closing never opens a connection: one closed or opened anew since
        // the rows were read leaves nothing worth keeping.
        if (!asStored || Engine::instance().ConnectionSerial(t->alias_) != loadedMark.serial)
            return;
        const StoreMark now = storeMark(t->alias_, t->tableName_);
        StoreMark then = loadedMark;
        // Writes to the table since the rows were read came through this
        // component or were passed on to it.
        then.writes = now.writes;
        if (now != then)
            return;
        kept.mark = now;
        kept.rangeField = t->rangeField_;
        kept.rangeValue = t->rangeValue_;
        kept.rows = std::move(rows);
        kept.valid = true;
    }

    // At Open: takes the kept rows back when the file is as it was at Close.
    bool takeKeptRows()
    {
        if (!kept.valid)
            return false;
        // Kept rows are taken only once, whether or not they are used.
        kept.valid = false;
        std::vector<Row> keptRows = std::move(kept.rows);
        kept.rows.clear();
        // Rows read for another range are of no use.
        if (kept.rangeField != t->rangeField_ || kept.rangeValue != t->rangeValue_)
            return false;
        const StoreMark now = storeMark(t->alias_, t->tableName_);
        if (now != kept.mark)
            return false;
        rows = std::move(keptRows);
        // The index or the filter may have changed while the table was closed, so the rows are
        // sorted and filtered again.
        sortRows();
        filterAll();
        loadedMark = now;
        return true;
    }

    bool passes(const Row& r)
    {
        // Without filtering on, or without a handler, every row passes.
        if (!t->filtered_ || !t->OnFilterRecord)
            return true;
        std::vector<QVariant> c;
        // Calculated values come first, so the filter handler can read this row's calculated
        // fields too.
        computeCalc(&r.v, &c);
        auto saveData = evalData;
        auto saveCalc = evalCalc;
        evalData = &r.v;
        evalCalc = &c;
        // Puts back the row being looked at before, also when the handler throws, so nested
        // evaluations unwind properly.
        struct Restore {
            Impl* d; const std::vector<QVariant>* data; std::vector<QVariant>* calc;
            ~Restore() { d->evalData = data; d->evalCalc = calc; }
        } restore{this, saveData, saveCalc};
        return t->OnFilterRecord(*t);
    }

    void filterAll()
    {
        for (auto& r : rows)
            r.pass = passes(r);
        rebuildVisible();
    }

    void rebuildVisible()
    {
        // Indices are pushed in ascending order, keeping visible sorted.
        visible.clear();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].pass)
                visible.push_back(int(i));
    }

    // A linear search by rowid over the visible rows.
    int posOfRowid(qint64 id) const
    {
        for (size_t p = 0; p < visible.size(); ++p)
            if (rows[size_t(visible[p])].rowid == id)
                return int(p);
        return -1;
    }

    // The visible position of row i, -1 when it is filtered out.
    int posOfRow(int i) const
    {
        // A binary search, valid because visible is ascending.
        auto it = std::lower_bound(visible.begin(), visible.end(), i);
        return it != visible.end() && *it == i ? int(it - visible.begin()) : -1;
    }

    int rowIndexOf(qint64 id) const
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].rowid == id)
                return int(i);
        return -1;
    }

    qint64 curRowid() const
    {
        // 0 when there is no current row; rowid 0 serves as "no row" here.
        return cur >= 0 && cur < int(visible.size()) ? rows[size_t(visible[size_t(cur)])].rowid : 0;
    }

    // The visible position of row i, or of the first visible row after it.
    int visiblePosAtOrAfter(int i) const
    {
        // With visible {1,4,7}: i = 5 gives position 2, and i = 9, past every row, also gives the
        // last position 2. No visible row gives -1.
        for (size_t p = 0; p < visible.size(); ++p)
            if (visible[p] >= i)
                return int(p);
        return visible.empty() ? -1 : int(visible.size()) - 1;
    }

    // Puts row i where its keys belong; returns its new index.
    int reposition(int i)
    {
        const IndexInfo* ix = index();
        const size_t k = size_t(i);
        // Nothing moves when the row is still after its left neighbour and before its right one.
        if ((k == 0 || less(rows[k - 1], rows[k], ix)) && (k + 1 == rows.size() || less(rows[k], rows[k + 1], ix)))
            return i;   // still in order where it is
        Row r = std::move(rows[size_t(i)]);
        rows.erase(rows.begin() + i);
        // Because rowid breaks ties, the row has exactly one place among the others.
        auto at = std::upper_bound(rows.begin(), rows.end(), r,
                                   [&](const Row& a, const Row& b) { return less(a, b, ix); });
        int pos = int(at - rows.begin());
        rows.insert(at, std::move(r));
        return pos;
    }

    // ---- the record handlers look at ----

    const std::vector<QVariant>* activeData() const
    {
        // A row looked at by a handler comes first, then the edit buffer, then the current visible
        // row; with none of them null is returned.
        if (evalData)
            return evalData;
        if (state == DataSetState::Edit || state == DataSetState::Insert)
            return &buf;
        if (cur >= 0 && cur < int(visible.size()))
            return &rows[size_t(visible[size_t(cur)])].v;
        return nullptr;
    }

    std::vector<QVariant>* activeCalc() { return evalData ? evalCalc : &calc; }

    void computeCalc(const std::vector<QVariant>* data, std::vector<QVariant>* out)
    {
        // out always ends up with one null value per calculated field. The handler is skipped when
        // there is no row, no handler, or when it is already running (a nested call).
        out->assign(calcFields.size(), QVariant());
        if (calcFields.empty() || !data || !t->OnCalcFields || inCalc)
            return;
        auto saveData = evalData;
        auto saveCalc = evalCalc;
        evalData = data;
        evalCalc = out;
        inCalc = true;
        struct Restore {
            Impl* d; const std::vector<QVariant>* data; std::vector<QVariant>* calc;
            // inCalc is cleared even if the handler throws, so State() does not report CalcFields
            // afterwards.
            ~Restore() { d->evalData = data; d->evalCalc = calc; d->inCalc = false; }
        } restore{this, saveData, saveCalc};
        t->OnCalcFields(*t);
    }

    void refreshCalc()
    {
        if (calcFields.empty())
            return;
        std::vector<QVariant> c;
        const std::vector<QVariant>* data = nullptr;
        // During an edit or insert the calculated values follow the buffer.
        if (state == DataSetState::Edit || state == DataSetState::Insert)
            data = &buf;
        else if (cur >= 0 && cur < int(visible.size()))
            data = &rows[size_t(visible[size_t(cur)])].v;
        computeCalc(data, &c);
        calc = std::move(c);
    }

    // The value a field reads, where it is held; nullptr when there is no
    // record to read (the field reads empty). Only good until the next call.
    const QVariant* valueRef(const Field* f)
    {
        if (!active)
            throw DbError(QStringLiteral("Field '%1' cannot be used: table %2 is closed").arg(f->name_, name()));
        if (f->index_ < 0)
            throw DbError(QStringLiteral("Field '%1' no longer exists in table %2").arg(f->name_, name()));
        if (f->calculated_) {
            const auto* c = activeCalc();
            // The slot of a calculated field in the calc vector is its index minus the number of
            // data columns.
            size_t slot = size_t(f->index_ - ncols());
            return c && slot < c->size() ? &(*c)[slot] : nullptr;
        }
        const auto* data = activeData();
        // The pointer goes into buf, calc or a row, so it stays valid only until those change.
        return data ? &(*data)[size_t(f->index_)] : nullptr;
    }

    QVariant value(const Field* f)
    {
        const QVariant* v = valueRef(f);
        return v ? *v : QVariant();
    }

    // `held` says v is already what the field holds (the typed setters'
    // own conversions); anything else is converted here.
    void setValue(Field* f, const QVariant& v, bool held = false)
    {
        if (!active)
            throw DbError(QStringLiteral("Field '%1' cannot be used: table %2 is closed").arg(f->name_, name()));
        if (f->index_ < 0)
            throw DbError(QStringLiteral("Field '%1' no longer exists in table %2").arg(f->name_, name()));
        // Without held, the value goes through toFieldValue, which converts it to the field's type
        // and may throw.
        QVariant x = held ? v : toFieldValue(v, f->type_, f->size_, f->name_);
        if (f->calculated_) {
            // Calculated fields can be written only by the calculated-field handler.
            if (!inCalc)
                throw DbError(QStringLiteral("Field '%1' is calculated and cannot be modified").arg(f->name_));
            auto* c = activeCalc();
            size_t slot = size_t(f->index_ - ncols());
            if (c && slot < c->size())
                (*c)[slot] = x;
            return;
        }
        // A filter or calculated-field handler may read data fields but not write them.
        if (evalData)
            throw DbError(QStringLiteral("Field '%1' cannot be modified while rows are being filtered or calculated").arg(f->name_));
        if (f->type_ == FieldType::AutoInc)
            throw DbError(QStringLiteral("Field '%1' cannot be modified").arg(f->name_));
        // Setting a field while browsing starts an edit, or an insert when no row is visible (see
        // Edit).
        if (state == DataSetState::Browse)
            t->Edit();
        buf[size_t(f->index_)] = std::move(x);
        changed[size_t(f->index_)] = true;
        modified = true;
        // Calculated values follow the buffer at once.
        refreshCalc();
        notify(&DataLink::RecordChanged);
    }

    // ---- cursor ----

    void afterMove()
    {
        refreshCalc();
        notify(&DataLink::RecordChanged);
        if (t->AfterScroll)
            t->AfterScroll(*t);
    }

    void goTo(int pos)
    {
        cur = pos;
        bof = eof = false;
        afterMove();
    }

    // Takes over a row that another component of the same table posted
    // (values) or deleted (null), as if it had re-read the table.
    void applyExternal(qint64 id, const std::vector<QVariant>* v)
    {
        // A row of another shape means the structure changed, so everything is read again while
        // the pending edit is kept.
        if (v && v->size() != meta.columns.size()) {
            reload(true);
            return;
        }
        // A row posted elsewhere with NaN or -0.0 no longer matches the file.
        asStored = asStored && (!v || numbersStoredAsHeld(*v));
        const qint64 curId = curRowid();
        const int oldPos = cur;
        int i = rowIndexOf(id);
        if (!v) {
            if (i < 0)
                return;
            rows.erase(rows.begin() + i);
            // The row being edited was deleted elsewhere, so its edit is dropped.
            if (state == DataSetState::Edit && editRowid == id) {
                state = DataSetState::Browse;
                buf.clear();
                modified = false;
                notify(&DataLink::StateChanged);
            }
        } else {
            if (i >= 0) {
                Row& r = rows[size_t(i)];
                // Misfits stay only on columns whose value did not change.
                r.settle([&](size_t c) { return !sameHeld(r.v[c], (*v)[c]); });
                r.v = *v;
                // Columns this edit has not set take the new values; the ones it set keep the
                // user's entries.
                if (state == DataSetState::Edit && editRowid == id)
                    for (size_t c = 0; c < buf.size(); ++c)
                        if (!changed[c])
                            buf[c] = (*v)[c];
            } else {
                rows.push_back(Row{id, *v, true});
                i = int(rows.size()) - 1;
            }
            i = reposition(i);
            rows[size_t(i)].pass = passes(rows[size_t(i)]);
        }
        rebuildVisible();
        // The cursor stays on the same row if it is still visible; otherwise the old position is
        // clamped, so with the cursor at 5 and 5 rows left it goes to 4.
        int p = posOfRowid(curId);
        if (p < 0)
            p = visible.empty() ? -1 : std::min(std::max(oldPos, 0), int(visible.size()) - 1);
        cur = p;
        if (visible.empty())
            bof = eof = true;
        if (state == DataSetState::Insert)
            insertPos = std::min(insertPos, int(visible.size()));
        refreshCalc();
        notify(&DataLink::DataSetChanged);
    }

    // Counts a write of this component's table.
    void wrote()
    {
        // The counter is found on the first write and kept.
        if (!writes)
            writes = writeCount(t->alias_, t->tableName_);
        ++*writes;
    }

    void tellSiblings(qint64 id, const std::vector<QVariant>* v)
    {
        // Tells every other open component of the same table on this alias.
        for (Table* other : openTables(t->alias_, t->tableName_))
            if (other != t)
                other->d_->applyExternal(id, v);
    }

    // Re-reads the rows after a change made around the component; the row
    // being edited stays in the buffer unless it went away.
    void reload(bool keepPending)
    {
        TableMeta fresh = fileMeta();
        bool same = fresh.sameStructure(meta);
        // A changed structure or a reload that may not keep it drops the pending edit.
        if (!same || !keepPending) {
            state = DataSetState::Browse;
            buf.clear();
            modified = false;
        }
        if (!same) {
            // Statements kept for the old structure are forgotten before the fields are remapped.
            forgetStmts(conn(), name());
            loadMeta(std::move(fresh));
        }
        else
            meta = std::move(fresh);
        // An index that is gone from the file is no longer selected.
        if (!index())
            t->indexName_.clear();
        qint64 id = curRowid();
        int oldPos = cur;
        loadRows();
        // The edited row is gone from the new read, so the edit ends.
        if (state == DataSetState::Edit && rowIndexOf(editRowid) < 0) {
            state = DataSetState::Browse;
            buf.clear();
            modified = false;
        }
        if (state == DataSetState::Insert)
            insertPos = std::min(insertPos, int(visible.size()));
        // The cursor is placed as in applyExternal: the same rowid, else the old position clamped.
        int p = posOfRowid(id);
        if (p < 0)
            p = visible.empty() ? -1 : std::min(std::max(oldPos, 0), int(visible.size()) - 1);
        cur = p;
        if (visible.empty())
            bof = eof = true;
        refreshCalc();
        notify(&DataLink::DataSetChanged);
    }
};

namespace detail {
void reloadTable(Table* t)
{
    // Closed components are left alone; they read the rows at Open anyway.
    if (t->Active())
        t->d_->reload(true);
}
} // namespace detail

// ---- Field ----------------------------------------------------------------

QVariant Field::Value() const
{
    return table_->d_->value(this);
}

QVariant Field::OldValue() const
{
    // For a stale, calculated or inactive field this is just the current value.
    Table::Impl& d = *table_->d_;
    if (!d.active || calculated_ || index_ < 0)
        return Value();
    if (d.state == DataSetState::Insert)
        return QVariant();
    if (d.state != DataSetState::Edit)
        return Value();
    // During an edit this is what the stored row holds now, which a post from another component
    // may have changed since the edit began.
    const int i = d.rowIndexOf(d.editRowid);
    return i >= 0 ? d.rows[size_t(i)].v[size_t(index_)] : QVariant();
}

namespace {

// The misfits of the row a table's fields read, those of columns an edit in
// progress changed aside; none while a handler looks at another row.
const RowMisfits* misfitsRead(const Table::Impl& d)
{
    // No misfits while inserting or while a handler looks at a row.
    if (!d.active || d.evalData)
        return nullptr;
    const Row* row = nullptr;
    if (d.state == DataSetState::Edit) {
        const int i = d.rowIndexOf(d.editRowid);
        row = i >= 0 ? &d.rows[size_t(i)] : nullptr;
    } else if (d.state == DataSetState::Browse && d.cur >= 0 && d.cur < int(d.visible.size())) {
        row = &d.rows[size_t(d.visible[size_t(d.cur)])];
    }
    return row ? row->misfits.get() : nullptr;
}

bool editedColumn(const Table::Impl& d, int column)
{
    // Only an edit has a changed mask that matters here.
    return d.state == DataSetState::Edit && d.changed[size_t(column)];
}

} // namespace

QString Field::StoredMisfit() const
{
    const Table::Impl& d = *table_->d_;
    // The misfit of a column the edit has set is hidden, because the buffer now holds the user's
    // value.
    if (const RowMisfits* misfits = calculated_ || index_ < 0 ? nullptr : misfitsRead(d))
        for (const Misfit& m : misfits->list)
            if (m.column == index_ && !editedColumn(d, index_))
                return m.why;
    return QString();
}

Field* Table::FirstMisfitField()
{
    // Returns the first misfit field in column order, passing over columns the edit has set.
    if (const RowMisfits* misfits = misfitsRead(*d_))
        for (const Misfit& m : misfits->list)
            if (!editedColumn(*d_, m.column))
                return d_->dataFields[size_t(m.column)].get();
    return nullptr;
}

void Table::EachRow(const std::function<bool(const RowValues&)>& look)
{
    Impl& d = *d_;
    d.checkActive();
    // Goes over a copy of the visible list, and stops when look returns false. The RowValues
    // setters write into the row held in memory, not into the file.
    for (int i : std::vector<int>(d.visible)) {
        Row& r = d.rows[size_t(i)];
        if (!look(RowValues(&r.v, this, r.misfits.get(), r.rowid)))
            return;
    }
}

namespace {
// Reads a field's value in place: the typed readers need no copy of it.
const QVariant& valueOf(Table::Impl* d, const Field* f)
{
    // What a field reads when there is no record.
    static const QVariant empty;
    const QVariant* v = d->valueRef(f);
    return v ? *v : empty;
}
} // namespace

bool Field::IsNull() const
{
    return heldNull(valueOf(table_->d_.get(), this));
}

double Field::AsFloat() const
{
    return floatOf(valueOf(table_->d_.get(), this));
}

double Field::floatOf(const QVariant& v) const
{
    // Text fields are parsed by textToFloat, which is given the field's name; any other type goes
    // through QVariant's conversion.
    if (holdsDouble(v))
        return heldDouble(v);
    if (heldNull(v))
        return 0;
    if (type_ == FieldType::Alpha || type_ == FieldType::Memo)
        return detail::textToFloat(v.toString(), name_);
    return v.toDouble();
}

int Field::AsInteger() const
{
    return integerOf(valueOf(table_->d_.get(), this));
}

int Field::integerOf(const QVariant& v) const
{
    // Number and text values go through the conversion to Long, so text such as "12" reads as 12.
    if (holdsInt(v))
        return *static_cast<const int*>(v.constData());
    if (heldNull(v))
        return 0;
    switch (type_) {
    case FieldType::Number:
    case FieldType::Alpha:
    case FieldType::Memo:
        return toFieldValue(v, FieldType::Long, 0, name_).toInt();
    default:
        return v.toInt();
    }
}

bool Field::AsBoolean() const
{
    const QVariant& v = valueOf(table_->d_.get(), this);
    // Null reads false; text goes through the Logical conversion and a Number is true when it is
    // not zero.
    if (heldNull(v))
        return false;
    if (type_ == FieldType::Alpha || type_ == FieldType::Memo)
        return toFieldValue(v, FieldType::Logical, 0, name_).toBool();
    if (type_ == FieldType::Number)
        return v.toDouble() != 0;
    return v.toBool();
}

QString Field::AsString() const
{
    return stringOf(valueOf(table_->d_.get(), this));
}

QString Field::stringOf(const QVariant& v) const
{
    // Numbers print through floatToString and logicals as True or False; null is an empty string.
    if (heldNull(v))
        return QString();
    switch (type_) {
    case FieldType::Number:
        return detail::floatToString(v.toDouble());
    case FieldType::Logical:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

// The setters hand over the value a field of their own type holds as it is.
void Field::SetAsFloat(double v)
{
    // A double is held as it is only by a Number field; other types convert it.
    table_->d_->setValue(this, QVariant(v), type_ == FieldType::Number);
}

void Field::SetAsInteger(int v)
{
    table_->d_->setValue(this, heldInteger(v), true);
}

QVariant Field::heldInteger(int v) const
{
    // A Long holds any int as it is, a Short only one in range; anything else, for example 40000
    // set on a Short, is converted and may be refused.
    const bool held = type_ == FieldType::Long || (type_ == FieldType::Short && v >= -32768 && v <= 32767);
    return held ? QVariant(v) : toFieldValue(QVariant(v), type_, size_, name_);
}

void Field::SetAsBoolean(bool v) { table_->d_->setValue(this, QVariant(v), type_ == FieldType::Logical); }

void Field::SetAsString(const QString& v)
{
    table_->d_->setValue(this, heldText(v), true);
}

QVariant Field::heldText(const QString& v) const
{
    // Text fields store the text as given, except for the cut below.
    if (type_ != FieldType::Alpha && type_ != FieldType::Memo)
        return toFieldValue(QVariant(v), type_, size_, name_);
    // Alpha text is cut to the field's size; no text is an empty field.
    const bool tooLong = type_ == FieldType::Alpha && size_ > 0 && CharacterCount(v) > size_;
    // An Alpha of size 3 stores "abcd" as "abc", and empty text is stored as null.
    const QString cut = tooLong ? FirstCharacters(v, size_) : v;
    return cut.isEmpty() ? QVariant() : QVariant(cut);
}

// ---- RowValues ----------------------------------------------------------------

QVariant& RowValues::slot(const Field* f) const
{
    // Only a stored field of this row's table, with its index inside the row, may be read or
    // written here.
    if (f->table_ != table_ || f->calculated_ || f->index_ < 0 || size_t(f->index_) >= row_->size())
        throw DbError(QStringLiteral("Field '%1' is not a stored field of the row").arg(f->name_));
    return (*row_)[size_t(f->index_)];
}

int RowValues::AsInteger(const Field* f) const
{
    // Without a row of its own this reads the field's current value.
    if (!row_)
        return f->AsInteger();
    return f->integerOf(slot(f));
}

bool RowValues::IsNull(const Field* f) const
{
    return row_ ? heldNull(slot(f)) : f->IsNull();
}

double RowValues::AsFloat(const Field* f) const
{
    return row_ ? f->floatOf(slot(f)) : f->AsFloat();
}

QString RowValues::AsString(const Field* f) const
{
    return row_ ? f->stringOf(slot(f)) : f->AsString();
}

const Field* RowValues::FirstMisfitField(QString* why) const
{
    // why is written without a check, so the caller must pass somewhere to put it.
    if (!misfits_ || misfits_->list.empty())
        return nullptr;
    const RowMisfits::Misfit& m = misfits_->list.front();
    *why = m.why;
    return const_cast<Table*>(table_)->Fields(m.column);
}

void RowValues::SetAsInteger(Field* f, int v)
{
    if (!row_)
        return f->SetAsInteger(v);
    // Auto-increment numbers are refused here as setValue refuses them.
    if (f->type_ == FieldType::AutoInc)
        throw DbError(QStringLiteral("Field '%1' cannot be modified").arg(f->name_));
    slot(f) = f->heldInteger(v);
}

void RowValues::SetAsString(Field* f, const QString& v)
{
    if (!row_)
        return f->SetAsString(v);
    if (f->type_ == FieldType::AutoInc)
        throw DbError(QStringLiteral("Field '%1' cannot be modified").arg(f->name_));
    slot(f) = f->heldText(v);
}
namespace {
// Whether a field of `type` and `size` holding nothing but v's type would
// hold v just as its typed setter stores what the getter gives (null aside).
bool heldAsIs(const QVariant& v, FieldType type, int size)
{
    // Holds v as it is only where the typed setter would store v unchanged: empty text would
    // become null and over-long Alpha text would be cut, so neither counts, and an auto-increment
    // never does.
    switch (type) {
    case FieldType::Number:
        return holdsDouble(v);
    case FieldType::Long:
        return holdsInt(v);
    case FieldType::Short: {
        if (!holdsInt(v))
            return false;
        const int n = *static_cast<const int*>(v.constData());
        return n >= -32768 && n <= 32767;
    }
    case FieldType::Alpha:
    case FieldType::Memo: {
        if (v.typeId() != QMetaType::QString)
            return false;
        const QString& text = *static_cast<const QString*>(v.constData());
        return !text.isEmpty() && !(type == FieldType::Alpha && size > 0 && CharacterCount(text) > size);
    }
    case FieldType::Logical:
        return v.typeId() == QMetaType::Bool;
    case FieldType::AutoInc:
        return false;
    }
    return false;
}
} // namespace

bool Field::TakeValueOf(const Field& from)
{
    // Only fields of the same type, neither calculated nor auto-increment, can take over a value.
    if (from.type_ != type_ || calculated_ || from.calculated_ || type_ == FieldType::AutoInc)
        return false;
    const QVariant& v = valueOf(from.table_->d_.get(), &from);
    if (heldNull(v)) {
        Clear();
        return true;
    }
    // A value that would need converting is refused, and this field stays as it was.
    if (!heldAsIs(v, type_, size_))
        return false;
    // A copy: v lives in the other table, and this one may be the same.
    table_->d_->setValue(this, QVariant(v), true);
    return true;
}

void Field::SetValue(const QVariant& v) { table_->d_->setValue(this, v); }
void Field::Clear() { table_->d_->setValue(this, QVariant()); }

// ---- Table ----------------------------------------------------------------

Table::Table(QString alias, QString tableName)
    : alias_(std::move(alias)), tableName_(std::move(tableName)), d_(std::make_unique<Impl>(this))
{
}

// Leaves the list of open tables and detaches every data source that still points at this
// component.
Table::~Table()
{
    unregisterOpen(this);
    for (DataLink* l : d_->links)
        if (auto* ds = dynamic_cast<DataSource*>(l); ds && ds->table_ == this)
            ds->table_ = nullptr;
}

Field* Table::AddCalcField(const QString& name, FieldType type, int size)
{
    // Only while closed, so that rows and calc vectors never change size under a cursor.
    if (d_->active)
        throw DbError(QStringLiteral("Calculated field '%1' must be added while table %2 is closed").arg(name, tableName_));
    // Only calculated fields are checked for a clash; a data field of the same name still wins in
    // lookups.
    for (auto& f : d_->calcFields)
        if (f->name_.compare(name, Qt::CaseInsensitive) == 0)
            throw DbError(QStringLiteral("Table %1 already has a field '%2'").arg(tableName_, name));
    // Before the structure is known the index starts at 0; loadMeta renumbers calculated fields
    // after the data columns.
    int index = d_->metaLoaded ? d_->ncols() + int(d_->calcFields.size()) : int(d_->calcFields.size());
    d_->calcFields.emplace_back(new Field(this, name, type, size, index, true));
    Field* f = d_->calcFields.back().get();
    d_->byName.emplace(f->name_.toCaseFolded(), f);
    d_->bySpelling.emplace(f->name_, f);
    return f;
}

void Table::Open()
{
    if (d_->active)
        return;
    // The structure is read at every Open; the same structure keeps the fields and their meaning,
    // and only the text-storage notes are worked out again.
    TableMeta m = d_->fileMeta();
    const bool sameFields = d_->metaLoaded && m.sameStructure(d_->meta);
    if (sameFields) {
        d_->meta = std::move(m);
        d_->noteColumns();
    } else
        d_->loadMeta(std::move(m));
    // Rows kept for another structure are thrown away.
    if (!sameFields)
        d_->kept = Impl::Kept();
    // An unknown index name is refused before the table counts as open.
    if (!indexName_.isEmpty() && !d_->index())
        throw DbError(QStringLiteral("Index '%1' not found on table %2").arg(indexName_, tableName_));
    d_->active = true;
    d_->state = DataSetState::Browse;
    try {
        if (!d_->takeKeptRows())
            d_->loadRows();
    } catch (...) {
        d_->active = false;
        d_->state = DataSetState::Inactive;
        d_->rows.clear();
        d_->visible.clear();
        throw;
    }
    d_->modified = false;
    // The cursor starts on the first row with bof set; eof is set only when no row is visible.
    d_->cur = d_->visible.empty() ? -1 : 0;
    d_->bof = true;
    d_->eof = d_->visible.empty();
    registerOpen(this);
    d_->refreshCalc();
    d_->notify(&DataLink::ActiveChanged);
    if (!d_->visible.empty() && AfterScroll)
        AfterScroll(*this);
}

void Table::Close()
{
    if (!d_->active)
        return;
    // Rows may be kept for the next Open; a pending edit is thrown away without being posted.
    try {
        d_->keepRows();
    } catch (const DbError&) {
        // Whatever failed, the rows are simply not kept.
        d_->kept = Impl::Kept();   // it only costs a read at the next Open
    }
    d_->active = false;
    d_->state = DataSetState::Inactive;
    d_->rows.clear();
    d_->visible.clear();
    d_->buf.clear();
    d_->calc.clear();
    d_->modified = false;
    d_->cur = -1;
    d_->bof = d_->eof = true;
    unregisterOpen(this);
    d_->notify(&DataLink::ActiveChanged);
}

bool Table::Active() const
{
    return d_->active;
}

void Table::First()
{
    d_->checkActive();
    // Every move first posts or cancels a pending edit through CheckBrowseMode.
    CheckBrowseMode();
    d_->cur = d_->visible.empty() ? -1 : 0;
    d_->bof = true;
    d_->eof = d_->visible.empty();
    d_->afterMove();
}

void Table::Last()
{
    d_->checkActive();
    CheckBrowseMode();
    // With no visible rows the cursor becomes -1 and both bof and eof are set.
    d_->cur = int(d_->visible.size()) - 1;
    d_->eof = true;
    d_->bof = d_->visible.empty();
    d_->afterMove();
}

void Table::Next()
{
    d_->checkActive();
    CheckBrowseMode();
    if (d_->cur + 1 < int(d_->visible.size())) {
        ++d_->cur;
        d_->bof = d_->eof = false;
    } else {
        // At the last row only eof is set; afterMove still runs.
        d_->eof = true;
    }
    d_->afterMove();
}

void Table::Prior()
{
    d_->checkActive();
    CheckBrowseMode();
    if (d_->cur > 0) {
        --d_->cur;
        d_->bof = d_->eof = false;
    } else {
        d_->bof = true;
    }
    d_->afterMove();
}

bool Table::Eof() const
{
    // A closed table reads as at both ends.
    return !d_->active || d_->eof;
}

bool Table::Bof() const
{
    return !d_->active || d_->bof;
}

int Table::RecordCount() const
{
    d_->checkActive();
    return int(d_->visible.size());
}

bool Table::IsEmpty() const
{
    // A row being inserted counts, so a table with no rows is not empty while inserting.
    return !d_->active || (d_->visible.empty() && d_->state != DataSetState::Insert);
}

int Table::RecNo() const
{
    if (!d_->active)
        return 0;
    // Counted from 1: an insert reports its display place, and no row gives 0.
    if (d_->state == DataSetState::Insert)
        return d_->insertPos + 1;
    return d_->cur + 1;
}

void Table::SetRecNo(int recNo)
{
    d_->checkActive();
    CheckBrowseMode();
    // Numbers outside 1 to the visible count are ignored.
    if (recNo < 1 || recNo > int(d_->visible.size()))
        return;
    d_->goTo(recNo - 1);
}

int Table::DisplayRowCount() const
{
    if (!d_->active)
        return 0;
    // An insert in progress shows as one more row at insertPos.
    return int(d_->visible.size()) + (d_->state == DataSetState::Insert ? 1 : 0);
}

int Table::DisplayRow() const
{
    if (!d_->active)
        return -1;
    return d_->state == DataSetState::Insert ? d_->insertPos : d_->cur;
}

QVariant Table::DisplayValue(int row, const Field* field)
{
    d_->checkActive();
    if (!field || field->table_ != this)
        throw DbError(QStringLiteral("The field does not belong to table %1").arg(tableName_));
    if (row < 0 || row >= DisplayRowCount())
        return QVariant();
    const bool inserting = d_->state == DataSetState::Insert;
    // The row being inserted or the current row is read through value(), so it shows the buffer.
    if ((inserting && row == d_->insertPos) || (!inserting && row == d_->cur))
        return d_->value(field);
    // Rows after the inserted one are one place lower in visible: with insertPos 2, display row 5
    // is visible[4].
    if (inserting && row > d_->insertPos)
        --row;
    if (field->index_ < 0)
        return QVariant();
    const Row& r = d_->rows[size_t(d_->visible[size_t(row)])];
    if (!field->calculated_)
        return r.v[size_t(field->index_)];
    std::vector<QVariant> c;
    d_->computeCalc(&r.v, &c);
    size_t slot = size_t(field->index_ - d_->ncols());
    return slot < c.size() ? c[slot] : QVariant();
}

void Table::Edit()
{
    d_->checkActive();
    if (d_->state == DataSetState::Edit || d_->state == DataSetState::Insert)
        return;
    // With no row to edit, the edit becomes an insert.
    if (d_->visible.empty()) {
        Insert();
        return;
    }
    const Row& r = d_->rows[size_t(d_->visible[size_t(d_->cur)])];
    d_->buf = r.v;
    d_->changed.assign(r.v.size(), false);
    d_->modified = false;
    d_->editRowid = r.rowid;
    d_->state = DataSetState::Edit;
    d_->notify(&DataLink::StateChanged);
}

namespace {
void startInsert(Table::Impl* d, Table* t, int pos)
{
    // Remembers the current row for Cancel and starts an empty buffer.
    d->rowidBeforeInsert = d->curRowid();
    d->insertPos = pos;
    d->buf.assign(size_t(d->ncols()), QVariant());
    d->changed.assign(size_t(d->ncols()), false);
    d->modified = false;
    d->state = DataSetState::Insert;
    d->bof = d->eof = false;
    d->refreshCalc();
    d->notify(&DataLink::StateChanged);
    d->notify(&DataLink::DataSetChanged);
    if (t->AfterScroll)
        t->AfterScroll(*t);
}
} // namespace

void Table::Insert()
{
    d_->checkActive();
    CheckBrowseMode();
    // Inserts at the current row, or at 0 when there is none.
    startInsert(d_.get(), this, std::max(d_->cur, 0));
}

void Table::Append()
{
    d_->checkActive();
    CheckBrowseMode();
    // Places the new row after every visible row.
    startInsert(d_.get(), this, int(d_->visible.size()));
}

void Table::Post()
{
    d_->checkActive();
    if (d_->state != DataSetState::Edit && d_->state != DataSetState::Insert)
        return;
    // Linked controls put their entries into the fields before anything is written.
    d_->notify(&DataLink::UpdateRecord);
    if (BeforePost) {
        // With a BeforePost handler, the handler and the write share one transaction; a handler
        // that ends the edit (by cancelling, for example) returns before Commit, as does one that
        // throws.
        Transaction tx(alias_);
        BeforePost(*this);
        if (d_->state != DataSetState::Edit && d_->state != DataSetState::Insert)
            return;
        writeRow();
        tx.Commit();
    } else {
        writeRow();
    }
    // AfterPost runs only once the write succeeded.
    if (AfterPost)
        AfterPost(*this);
}

// Writes the buffer: an edit updates only the columns it set, an insert writes every column. The
// in-memory row, the visible list and the other components of the table are then brought up to
// date.
void Table::writeRow()
{
    Impl& d = *d_;
    sqlite3* db = d.conn();
    const QString& what = d_->postWhat;
    int rowIndex;
    bool wasVisible = false;      // the edited row passed the filter before
    if (d.state == DataSetState::Edit) {
        rowIndex = d.rowIndexOf(d.editRowid);
        // A column set to just what the row holds needs no writing.
        if (rowIndex >= 0) {
            const auto& held = d.rows[size_t(rowIndex)].v;
            for (int i = 0; i < d.ncols(); ++i)
                if (d.changed[size_t(i)] && sameHeld(held[size_t(i)], d.buf[size_t(i)]))
                    d.changed[size_t(i)] = false;
        }
        std::vector<int> cols;
        for (int i = 0; i < d.ncols(); ++i)
            if (d.changed[size_t(i)])
                cols.push_back(i);
        const QString* updateSql = nullptr;
        if (!cols.empty()) {
            // The SQL is reused by changed mask: setting columns b and c gives UPDATE "t" SET
            // "b"=?,"c"=? WHERE rowid=?.
            auto known = d.updateSqls.find(d.changed);
            if (known == d.updateSqls.end()) {
                // Caps the cache at 64 statements by emptying it.
                if (d.updateSqls.size() >= 64)
                    d.updateSqls.clear();
                QString sql = QStringLiteral("UPDATE ") + d.quotedName + QStringLiteral(" SET ");
                for (int c : cols) {
                    if (c != cols.front())
                        sql += QLatin1Char(',');
                    sql += d.meta.columns[size_t(c)].quoted + QStringLiteral("=?");
                }
                known = d.updateSqls.emplace(d.changed, sql + QStringLiteral(" WHERE rowid=?")).first;
            }
            updateSql = &known->second;
        }
        if (!cols.empty()) {
            Stmt s(db, *updateSql, what, tableName_);
            int k = 1;
            for (int c : cols)
                s.bindStored(k++, d.buf[size_t(c)], d.meta.columns[size_t(c)].type);
            s.bind(k, d.editRowid);
            s.step();
            // No change means no row with that rowid was there any more.
            if (sqlite3_changes(db) == 0 || rowIndex < 0)
                throw DbError(QStringLiteral("The row being edited is no longer in table %1").arg(tableName_));
        }
        // Even with nothing to write, the post fails when the row is gone.
        if (rowIndex < 0)
            throw DbError(QStringLiteral("The row being edited is no longer in table %1").arg(tableName_));
        wasVisible = d.rows[size_t(rowIndex)].pass;
        // Columns this edit left alone keep what others may have posted since.
        auto& stored = d.rows[size_t(rowIndex)].v;
        for (size_t i = 0; i < stored.size(); ++i)
            if (d.changed[i])
                stored[i] = d.buf[i];
        d.rows[size_t(rowIndex)].settle([&](size_t c) { return bool(d.changed[c]); });
        d.asStored = d.asStored && d.numbersStoredAsHeld(stored, &cols);
    } else {
        d.buildInsertSql();
        const int ai = d.meta.autoIncColumn;
        // Only a null auto-increment column gets a number; a number the caller set is written as
        // it is.
        const bool numbered = ai >= 0 && d.buf[size_t(ai)].isNull();
        // A numbered row takes its number and goes in together or not at
        // all; a single insert is all or nothing by itself.
        if (numbered)
            Stmt(db, QStringLiteral("SAVEPOINT post_row"), what, QString()).step();
        try {
            if (numbered)
                d.buf[size_t(ai)] = QVariant(int(nextAutoInc(db, tableName_, d.meta.columns[size_t(ai)].name)));
            Stmt s(db, d.insertSql, what, tableName_);
            for (int i = 0; i < d.ncols(); ++i)
                s.bindStored(i + 1, d.buf[size_t(i)], d.meta.columns[size_t(i)].type);
            s.step();
            if (numbered)
                Stmt(db, QStringLiteral("RELEASE post_row"), what, QString()).step();
        } catch (...) {
            if (numbered) {
                // Undoes the counter step along with any partial insert, and clears the number so
                // that another try takes a fresh one.
                sqlite3_exec(db, "ROLLBACK TO post_row; RELEASE post_row", nullptr, nullptr, nullptr);
                d.buf[size_t(ai)] = QVariant();
            }
            throw;
        }
        d.asStored = d.asStored && d.numbersStoredAsHeld(d.buf);
        Row r;
        // The new row's identity is the rowid SQLite gave it.
        r.rowid = sqlite3_last_insert_rowid(db);
        r.v = std::move(d.buf);
        d.rows.push_back(std::move(r));
        rowIndex = int(d.rows.size()) - 1;
    }
    const int postedAt = rowIndex;
    rowIndex = d.reposition(rowIndex);
    const qint64 id = d.rows[size_t(rowIndex)].rowid;
    d.state = DataSetState::Browse;
    d.buf.clear();
    d.modified = false;
    // The filter is asked again about the posted row.
    const bool visibleNow = d.rows[size_t(rowIndex)].pass = d.passes(d.rows[size_t(rowIndex)]);
    // The visible rows change only when the row moved or passes the filter
    // otherwise than before; a new last row is simply added.
    if (rowIndex != postedAt || visibleNow != wasVisible) {
        // The usual insert, a new last row that passes, is just added to visible.
        if (rowIndex == int(d.rows.size()) - 1 && rowIndex == postedAt && visibleNow)
            d.visible.push_back(rowIndex);
        else
            d.rebuildVisible();
    }
    d.wrote();
    d.tellSiblings(id, &d.rows[size_t(rowIndex)].v);
    // (A handler told of the post may have made this component re-read.)
    const bool same = size_t(rowIndex) < d.rows.size() && d.rows[size_t(rowIndex)].rowid == id;
    int p = same ? d.posOfRow(rowIndex) : d.posOfRowid(id);
    // A posted row that the filter now hides puts the cursor on the next visible row after it, or
    // on the last one.
    d.cur = p >= 0 ? p : d.visiblePosAtOrAfter(rowIndex);
    // Both ends are set only when no row is visible.
    d.bof = d.eof = d.visible.empty();
    d.refreshCalc();
    d.notify(&DataLink::StateChanged);
    d.notify(&DataLink::DataSetChanged);
}

void Table::Cancel()
{
    if (!d_->active || (d_->state != DataSetState::Edit && d_->state != DataSetState::Insert))
        return;
    const bool wasInsert = d_->state == DataSetState::Insert;
    d_->state = DataSetState::Browse;
    d_->buf.clear();
    d_->modified = false;
    if (wasInsert) {
        // Cancelling an insert puts the cursor back on the row it was on, or on the first row;
        // cancelling an edit leaves it where it was.
        int p = d_->posOfRowid(d_->rowidBeforeInsert);
        d_->cur = p >= 0 ? p : (d_->visible.empty() ? -1 : 0);
        d_->bof = d_->eof = d_->visible.empty();
    }
    d_->refreshCalc();
    d_->notify(&DataLink::StateChanged);
    d_->notify(&DataLink::DataSetChanged);
    if (wasInsert && AfterScroll)
        AfterScroll(*this);
}

void Table::Delete()
{
    d_->checkActive();
    // A row being inserted was never written, so deleting it is just a cancel.
    if (d_->state == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (d_->state == DataSetState::Edit)
        Cancel();
    if (d_->visible.empty())
        throw DbError(QStringLiteral("Cannot delete: table %1 is empty").arg(tableName_));
    if (BeforeDelete) {
        try {
            // SilentAbort from the handler abandons the delete without an error; any other
            // exception propagates.
            BeforeDelete(*this);
        } catch (const SilentAbort&) {
            return;
        }
    }
    Impl& d = *d_;
    sqlite3* db = d.conn();
    const qint64 id = d.curRowid();
    const QString what = QStringLiteral("Cannot delete a row of table ") + tableName_;
    // The counter is raised first, so the deleted row's number is never handed out again.
    if (d.meta.autoIncColumn >= 0)
        keepAutoIncAbove(db, tableName_, d.meta.columns[size_t(d.meta.autoIncColumn)].name);
    {
        Stmt s(db, QStringLiteral("DELETE FROM ") + d.quotedName + QStringLiteral(" WHERE rowid=?"), what, tableName_);
        s.bind(1, id);
        s.step();
    }
    int i = d.rowIndexOf(id);
    if (i >= 0)
        d.rows.erase(d.rows.begin() + i);
    const int oldPos = d.cur;
    d.rebuildVisible();
    d.wrote();
    d.tellSiblings(id, nullptr);
    const int n = int(d.visible.size());
    // The cursor stays at the same position, which is now the next row; after deleting the last
    // row it moves to the new last one.
    if (n == 0) {
        d.cur = -1;
        d.bof = d.eof = true;
    } else if (oldPos >= n) {
        d.cur = n - 1;
        d.bof = false;
        d.eof = true;
    } else {
        d.cur = oldPos;
        d.bof = d.eof = false;
    }
    d.refreshCalc();
    d.notify(&DataLink::DataSetChanged);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

DataSetState Table::State() const
{
    if (!d_->active)
        return DataSetState::Inactive;
    // Inside the calculated-field handler the state reads CalcFields.
    return d_->inCalc ? DataSetState::CalcFields : d_->state;
}

bool Table::Modified() const
{
    return d_->active && d_->modified;
}

void Table::CheckBrowseMode()
{
    d_->checkActive();
    if (d_->state != DataSetState::Edit && d_->state != DataSetState::Insert)
        return;
    d_->notify(&DataLink::UpdateRecord);
    // A modified buffer is posted, which may throw; an untouched one is cancelled.
    if (d_->modified)
        Post();
    else
        Cancel();
}

Field* Table::FieldByName(const QString& name)
{
    Field* f = d_->findField(name);
    if (!f)
        throw DbError(QStringLiteral("Field '%1' not found in table %2").arg(name, tableName_));
    return f;
}

Field* Table::FindField(const QString& name)
{
    return d_->findField(name);
}

Field* Table::Fields(int i)
{
    d_->ensureMeta();
    // Indices cover the data fields first, then the calculated ones.
    if (i < 0 || i >= FieldCount())
        throw DbError(QStringLiteral("Field index %1 out of range in table %2").arg(i).arg(tableName_));
    if (i < d_->ncols())
        return d_->dataFields[size_t(i)].get();
    return d_->calcFields[size_t(i - d_->ncols())].get();
}

int Table::FieldCount() const
{
    d_->ensureMeta();
    return d_->ncols() + int(d_->calcFields.size());
}

QStringList Table::FieldNames() const
{
    d_->ensureMeta();
    QStringList out;
    for (auto& f : d_->dataFields)
        out << f->name_;
    for (auto& f : d_->calcFields)
        out << f->name_;
    return out;
}

bool Table::Locate(const QString& field, const QVariant& key)
{
    return Locate(QStringList{field}, QVariantList{key});
}

bool Table::Locate(const QStringList& fields, const QVariantList& keys)
{
    d_->checkActive();
    CheckBrowseMode();
    // Each field needs exactly one key, and there must be at least one field.
    if (fields.size() != keys.size() || fields.isEmpty())
        throw DbError(QStringLiteral("Locate on table %1 needs one value for each field").arg(tableName_));
    std::vector<Field*> fs;
    std::vector<QVariant> want;
    bool needCalc = false;
    for (qsizetype k = 0; k < fields.size(); ++k) {
        // An unknown field name throws here.
        Field* f = FieldByName(fields[k]);
        fs.push_back(f);
        needCalc = needCalc || f->calculated_;
        const QVariant& key = keys[k];
        if (f->type_ == FieldType::Short || f->type_ == FieldType::Long || f->type_ == FieldType::AutoInc) {
            bool ok = true;
            // A key that does not parse as a number, such as "abc", skips this check and is left
            // to the conversion.
            double x = key.typeId() == QMetaType::QString ? key.toString().trimmed().toDouble(&ok) : key.toDouble(&ok);
            if (ok && !key.isNull() && !key.toString().trimmed().isEmpty() && x != std::floor(x))
                return false;   // no whole number equals 2.5
        }
        try {
            // The key is converted to what the field holds, so it can be compared with the rows'
            // values directly.
            want.push_back(toFieldValue(key, f->type_, f->size_, f->name_, false));
        } catch (const DbError&) {
            return false;   // a key that the field cannot hold matches no row
        }
    }
    auto matches = [&](const std::vector<QVariant>& data, const std::vector<QVariant>& calc) {
        for (size_t k = 0; k < fs.size(); ++k) {
            const Field* f = fs[k];
            const QVariant& have = f->calculated_ ? calc[size_t(f->index_ - d_->ncols())] : data[size_t(f->index_)];
            const QVariant& w = want[k];
            // Values of the field's own type, as the rows hold them, compared in place.
            const int type = have.typeId();
            // Same type and both non-null: strings and doubles are compared in place, and text
            // fields decide here.
            if (type == w.typeId() && !have.isNull() && !w.isNull()) {
                if (type == QMetaType::QString && f->type_ != FieldType::Number) {
                    if (*static_cast<const QString*>(have.constData()) == *static_cast<const QString*>(w.constData()))
                        continue;
                    return false;
                }
                if (type == QMetaType::Double
                    && *static_cast<const double*>(have.constData()) == *static_cast<const double*>(w.constData()))
                    continue;
            }
            // A null matches only a null.
            if (have.isNull() || w.isNull()) {
                if (have.isNull() != w.isNull())
                    return false;
                continue;
            }
            if (f->type_ == FieldType::Number) {
                const double h = have.toDouble(), x = w.toDouble();
                if (h == x)
                    continue;
                // A text key is usually a value's own display text, which
                // holds 15 digits; it names the value it was made from.
                const QVariant& orig = keys[qsizetype(k)];
                // Text made from a value's 15 digits may parse back a few bits away from the
                // value; within 1e-12 of the key, and printing as the key's text, it still counts
                // as that value.
                if (orig.typeId() == QMetaType::QString && std::fabs(h - x) <= 1e-12 * std::fabs(x)
                    && detail::floatToString(h) == orig.toString().trimmed())
                    continue;
                return false;
            }
            // Otherwise the values must be equal as variants or as text.
            if (have != w && have.toString() != w.toString())
                return false;
        }
        return true;
    };
    // A number looked for by a number (a station, say) is compared in
    // place: rows hold numbers as doubles or hold nothing.
    if (fs.size() == 1 && !needCalc && fs[0]->type_ == FieldType::Number && holdsDouble(want[0])
        && keys[0].typeId() != QMetaType::QString) {
        const double x = heldDouble(want[0]);
        const size_t col = size_t(fs[0]->index_);
        for (size_t p = 0; p < d_->visible.size(); ++p) {
            const QVariant& have = d_->rows[size_t(d_->visible[p])].v[col];
            // Values held as doubles are compared directly; anything else in the column goes
            // through the full comparison.
            if (holdsDouble(have) ? heldDouble(have) == x : matches(d_->rows[size_t(d_->visible[p])].v, {})) {
                d_->goTo(int(p));
                return true;
            }
        }
        return false;
    }
    std::vector<QVariant> calc;
    // Searches from the first visible row; the cursor moves only on a match.
    for (size_t p = 0; p < d_->visible.size(); ++p) {
        const Row& r = d_->rows[size_t(d_->visible[p])];
        if (needCalc)
            d_->computeCalc(&r.v, &calc);
        if (matches(r.v, calc)) {
            d_->goTo(int(p));
            return true;
        }
    }
    return false;
}

void Table::FindNearest(const QVariantList& keys)
{
    d_->checkActive();
    CheckBrowseMode();
    const IndexInfo* ix = d_->index();
    // With no index, no keys or no visible rows it simply goes to the first row.
    if (!ix || keys.isEmpty() || d_->visible.empty()) {
        First();
        return;
    }
    // Keys beyond the index's column count are ignored.
    const size_t n = std::min(size_t(keys.size()), ix->columns.size());
    std::vector<QVariant> want;
    for (size_t k = 0; k < n; ++k) {
        const auto& c = d_->meta.columns[size_t(ix->columns[k])];
        want.push_back(toFieldValue(keys[qsizetype(k)], c.type, c.size, c.name, false));
    }
    auto cmp = [&](const Row& r) {
        for (size_t k = 0; k < n; ++k) {
            int c = compareValues(r.v[size_t(ix->columns[k])], want[k], ix->nocase[k]);
            if (c)
                return c;
        }
        return 0;
    };
    const auto& vis = d_->visible;
    // visible is in index order, so a binary search finds the first row not below the keys: with
    // names Ann, Bob and Dan, the key "C" finds Dan.
    auto it = std::partition_point(vis.begin(), vis.end(), [&](int i) { return cmp(d_->rows[size_t(i)]) < 0; });
    // Keys after every row put the cursor on the last row.
    int pos = it == vis.end() ? int(vis.size()) - 1 : int(it - vis.begin());
    d_->goTo(pos);
}

void Table::SetIndexName(const QString& name)
{
    // While closed the name is only recorded, and Open checks it.
    if (!d_->active) {
        indexName_ = name;
        return;
    }
    if (!d_->meta.findIndex(name))
        throw DbError(QStringLiteral("Index '%1' not found on table %2").arg(name, tableName_));
    CheckBrowseMode();
    const qint64 id = d_->curRowid();
    indexName_ = name;
    d_->sortRows();
    d_->rebuildVisible();
    // The cursor stays on the same row, or goes to the first row when that row is not visible.
    d_->cur = d_->visible.empty() ? -1 : std::max(d_->posOfRowid(id), 0);
    d_->refreshCalc();
    d_->notify(&DataLink::DataSetChanged);
}

std::vector<IndexDef> Table::IndexDefs() const
{
    d_->ensureMeta();
    std::vector<IndexDef> out;
    for (const auto& ix : d_->meta.indexes)
        out.push_back(ix.def);
    return out;
}

void Table::SetFiltered(bool on)
{
    if (!d_->active) {
        filtered_ = on;
        return;
    }
    CheckBrowseMode();
    // The filter is asked about every row again and the cursor goes to the first row.
    filtered_ = on;
    d_->filterAll();
    d_->cur = d_->visible.empty() ? -1 : 0;
    d_->bof = true;
    d_->eof = d_->visible.empty();
    d_->refreshCalc();
    d_->notify(&DataLink::DataSetChanged);
    if (AfterScroll)
        AfterScroll(*this);
}

void Table::SetColumns(const QStringList& names)
{
    // An unchanged list is accepted even while open.
    if (names == columns_)
        return;
    if (d_->active)
        throw DbError(QStringLiteral("The columns of table %1 are set while it is closed").arg(tableName_));
    columns_ = names;
    // The structure is read again, narrowed, at the next use.
    d_->metaLoaded = false;
}

void Table::SetRange(const QString& field, const QVariant& value)
{
    // While open the field is checked here; while closed loadRows checks it at Open.
    if (field.isEmpty())
        throw DbError(QStringLiteral("A range on table %1 needs a field").arg(tableName_));
    if (d_->active) {
        if (d_->meta.columnIndex(field) < 0)
            throw DbError(QStringLiteral("Field '%1' not found in table %2").arg(field, tableName_));
        CheckBrowseMode();
    }
    rangeField_ = field;
    rangeValue_ = value;
    // A pending edit was posted or cancelled above, so the reread does not keep it.
    if (d_->active)
        d_->reload(false);
}

void Table::CancelRange()
{
    if (!Ranged())
        return;
    // Cancelling a range re-reads every row of the table.
    if (d_->active)
        CheckBrowseMode();
    rangeField_.clear();
    rangeValue_ = QVariant();
    if (d_->active)
        d_->reload(false);
}

void Table::EmptyTable()
{
    // Works whether the component is open or closed.
    sqlite3* db = d_->conn();
    if (!tableExists(db, tableName_))
        throw DbError(QStringLiteral("Table %1 does not exist in %2").arg(tableName_, fileOf(db)));
    d_->ensureMeta();
    // A pending edit or insert is thrown away without being posted.
    if (d_->active && d_->state != DataSetState::Browse) {
        d_->state = DataSetState::Browse;
        d_->buf.clear();
        d_->modified = false;
        d_->notify(&DataLink::StateChanged);
    }
    TableMeta m = readMeta(db, tableName_);
    // The counter is raised before the rows go, so the numbers they used are never handed out
    // again.
    if (m.autoIncColumn >= 0)
        keepAutoIncAbove(db, tableName_, m.columns[size_t(m.autoIncColumn)].name);
    // The table keeps its structure, so its kept statements stay good.
    exec(db, QStringLiteral("DELETE FROM %1").arg(quoteIdent(tableName_)),
         QStringLiteral("Cannot empty table ") + tableName_);
    // Every open component of the table reads the rows again, this one included.
    reloadOpenTables(alias_, tableName_);
}

// Copies every visible row of from into this table in one transaction, as posts of each row would.
// It returns false before writing anything when this table has an auto-increment column, a field
// does not fit, or a value would need converting.
bool Table::AppendRowsOf(Table& from, const std::vector<CopiedField>& fields,
                         const std::vector<std::pair<Field*, QVariant>>& fixed,
                         const std::function<void(RowValues&)>& finish)
{
    Impl& src = *from.d_;
    src.checkActive();
    from.CheckBrowseMode();
    if (d_->active)
        CheckBrowseMode();
    d_->ensureMeta();
    Impl& d = *d_;
    if (d.meta.autoIncColumn >= 0)
        return false;
    // Where each column's value comes from: a field of `from` (its index),
    // a fixed value, or nothing.
    const int n = d.ncols();
    std::vector<int> source(size_t(n), -1);
    std::vector<const QVariant*> constant(size_t(n), nullptr);
    std::vector<QVariant> fixedValues;
    fixedValues.reserve(fixed.size());
    for (const auto& [field, value] : fixed) {
        if (field->table_ != this || field->calculated_ || field->index_ < 0)
            return false;
        fixedValues.push_back(toFieldValue(value, field->type_, field->size_, field->name_));
        // The pointer stays valid because fixedValues was reserved to its full size, so push_back
        // never reallocates.
        constant[size_t(field->index_)] = &fixedValues.back();
    }
    for (const CopiedField& c : fields) {
        if (c.to->table_ != this || c.from->table_ != &from || c.to->calculated_ || c.from->calculated_
            || c.to->index_ < 0 || c.from->index_ < 0 || c.to->type_ != c.from->type_)
            return false;
        source[size_t(c.to->index_)] = c.from->index_;
    }
    // Every value must go in as it is held, or none is copied.
    for (int r : src.visible) {
        const std::vector<QVariant>& row = src.rows[size_t(r)].v;
        for (const CopiedField& c : fields) {
            const QVariant& v = row[size_t(c.from->index_)];
            if (heldNull(v))
                continue;
            if (!heldAsIs(v, c.to->type_, c.to->size_))
                return false;
            // A whole-number copy refuses a Number with a fraction, such as 2.5.
            if (c.whole && c.to->type_ == FieldType::Number && std::round(heldDouble(v)) != heldDouble(v))
                return false;
        }
    }
    static const QVariant none;
    sqlite3* db = d.conn();
    d.buildInsertSql();
    Transaction tx(alias_);
    std::vector<Row> added;
    added.reserve(src.visible.size());
    // One statement serves every row: reset after each step rewinds it and frees its scratch text.
    Stmt s(db, d.insertSql, d.postWhat, tableName_);
    for (int r : src.visible) {
        const std::vector<QVariant>& row = src.rows[size_t(r)].v;
        Row copy;
        copy.v.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            copy.v.push_back(source[size_t(i)] >= 0 ? row[size_t(source[size_t(i)])]
                             : constant[size_t(i)] ? *constant[size_t(i)]
                                                   : none);
        // finish may change the row's values before they are bound.
        if (finish) {
            RowValues values(&copy.v, this);
            finish(values);
        }
        for (int i = 0; i < n; ++i)
            s.bindStored(i + 1, copy.v[size_t(i)], d.meta.columns[size_t(i)].type);
        s.step();
        s.reset();
        copy.rowid = sqlite3_last_insert_rowid(db);
        added.push_back(std::move(copy));
    }
    tx.Commit();
    // The components hold the rows as posts would have left them, the cursor
    // on the last one.
    d.wrote();
    std::vector<qint64> ids;
    ids.reserve(added.size());
    for (const Row& r : added)
        ids.push_back(r.rowid);
    int lastAt = -1;
    for (Row& r : added) {
        d.tellSiblings(r.rowid, &r.v);
        // A closed target still gets the rows in the file, but holds none of them.
        if (!d.active)
            continue;
        d.asStored = d.asStored && d.numbersStoredAsHeld(r.v);
        d.rows.push_back(std::move(r));
        lastAt = d.reposition(int(d.rows.size()) - 1);
        // Each row is placed and filtered as a post would have left it.
        d.rows[size_t(lastAt)].pass = d.passes(d.rows[size_t(lastAt)]);
    }
    if (d.active && lastAt >= 0) {
        const qint64 lastId = d.rows[size_t(lastAt)].rowid;
        d.rebuildVisible();
        const int p = d.posOfRowid(lastId);
        // The cursor ends on the last copied row, or on the next visible row when the filter hides
        // it.
        d.cur = p >= 0 ? p : d.visiblePosAtOrAfter(d.rowIndexOf(lastId));
        d.bof = d.eof = d.visible.empty();
        d.refreshCalc();
        d.notify(&DataLink::DataSetChanged);
        // Told of each row as of its post, on that row where it is shown.
        if (AfterPost)
            for (const qint64 id : ids) {
                GotoBookmark(id);
                AfterPost(*this);
            }
    }
    return true;
}

void Table::EmptyRange()
{
    // Without a range this empties the whole table.
    if (!Ranged()) {
        EmptyTable();
        return;
    }
    sqlite3* db = d_->conn();
    d_->ensureMeta();
    const int col = d_->meta.columnIndex(rangeField_);
    if (col < 0)
        throw DbError(QStringLiteral("Field '%1' not found in table %2").arg(rangeField_, tableName_));
    // A pending edit or insert is thrown away without being posted.
    if (d_->active && d_->state != DataSetState::Browse) {
        d_->state = DataSetState::Browse;
        d_->buf.clear();
        d_->modified = false;
        d_->notify(&DataLink::StateChanged);
    }
    // A null range value deletes nothing.
    if (rangeValue_.isNull())
        return;
    const ColumnInfo& c = d_->meta.columns[size_t(col)];
    Stmt s(db, QStringLiteral("DELETE FROM ") + d_->quotedName + QStringLiteral(" WHERE ") + c.quoted + QStringLiteral("=?"),
           QStringLiteral("Cannot delete rows of table ") + tableName_, tableName_);
    // The range value is converted to the column's type, as loadRows does for its read.
    s.bindStored(1, toFieldValue(rangeValue_, c.type, c.size, c.name, false), c.type);
    s.step();
    reloadOpenTables(alias_, tableName_);
}

void Table::Refresh()
{
    d_->checkActive();
    // A pending edit is posted or cancelled before the reread.
    CheckBrowseMode();
    d_->reload(false);
}

void Table::DisableControls()
{
    // Only the outermost call takes the snapshot that EnableControls compares with.
    if (d_->disable == 0) {
        d_->disableState = State();
        d_->disableActive = d_->active;
    }
    ++d_->disable;
}

void Table::EnableControls()
{
    // Extra calls beyond the matching DisableControls are ignored.
    if (d_->disable == 0)
        return;
    if (--d_->disable > 0)
        return;
    // At most one of ActiveChanged or StateChanged is sent, for whichever changed while disabled,
    // and then DataSetChanged if the table is open.
    if (d_->disableActive != d_->active)
        d_->notify(&DataLink::ActiveChanged);
    else if (d_->disableState != State())
        d_->notify(&DataLink::StateChanged);
    if (d_->active)
        d_->notify(&DataLink::DataSetChanged);
}

bool Table::ControlsDisabled() const
{
    return d_->disable > 0;
}

// Ranks the bookmark by rowid among the visible rows, whatever the index order, counting from 1; 0
// when it is not visible or the table is closed. Visible rowids 3, 9 and 5 give bookmark 5 the
// place 2.
int Table::PlaceInFile(qint64 bookmark) const
{
    const Impl& d = *d_;
    if (!d.active)
        return 0;
    int before = 0;
    bool shown = false;
    for (int i : d.visible) {
        const qint64 id = d.rows[size_t(i)].rowid;
        before += id < bookmark;
        shown = shown || id == bookmark;
    }
    return shown ? before + 1 : 0;
}

qint64 Table::GetBookmark() const
{
    if (!d_->active)
        return 0;
    // During an edit the edited row's rowid; an insert has no row yet and gives 0.
    if (d_->state == DataSetState::Edit)
        return d_->editRowid;
    if (d_->state == DataSetState::Insert)
        return 0;
    return d_->curRowid();
}

bool Table::GotoBookmark(qint64 bm)
{
    d_->checkActive();
    CheckBrowseMode();
    // A row that is gone or filtered out leaves the cursor where it was and returns false.
    int p = d_->posOfRowid(bm);
    if (p < 0)
        return false;
    d_->goTo(p);
    return true;
}

void Table::AddLink(DataLink* l)
{
    // Null links and links already present are ignored.
    if (l && std::find(d_->links.begin(), d_->links.end(), l) == d_->links.end())
        d_->links.push_back(l);
}

void Table::RemoveLink(DataLink* l)
{
    auto& v = d_->links;
    // Removes every occurrence of the link; an unknown link changes nothing.
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
}

} // namespace db
