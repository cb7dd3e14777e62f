// Thin wrappers around SQLite calls that turn failures into DbError.
#include "platform/db/dbimpl.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db::detail {

// Doubles every embedded double quote and wraps the result in double quotes, so any name can go
// into built SQL as an identifier: my"tab becomes "my""tab".
QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString fileOf(sqlite3* db)
{
    // Walks the connection's schema names by index until sqlite3_db_name returns null, and returns
    // the first with a non-empty file name, so in-memory and temporary schemas are passed over. A
    // null connection ends the loop at once and gives an empty string.
    for (int i = 0; db; ++i) {
        const char* name = sqlite3_db_name(db, i);
        if (!name)
            break;
        const char* f = sqlite3_db_filename(db, name);
        if (f && *f)
            return QString::fromUtf8(f);
    }
    return QString();
}

// Returns a plain-language reason for an SQLite code, or an empty string when no file is known or
// the code has no wording here; reasonOf falls back to SQLite's own message on empty.
QString plainReason(int code, const QString& file)
{
    if (file.isEmpty())
        return QString();
    const QString folder = QFileInfo(file).absolutePath();
    // Extended read-only codes are matched exactly first: they all share the primary
    // SQLITE_READONLY, which the second switch would answer with the generic wording.
    switch (code) {
    case SQLITE_READONLY_DIRECTORY:
    case SQLITE_READONLY_CANTINIT:
    case SQLITE_READONLY_CANTLOCK:
        return QStringLiteral("the folder %1 is read-only, and the database %2 in it can only be used where "
                              "the program may make files beside it: make the folder writable, or move the database")
            .arg(folder, file);
    case SQLITE_READONLY_DBMOVED:
        return QStringLiteral("the database file %1 was moved or removed while the program had it open").arg(file);
    default:
        break;
    }
    // The low byte of an extended code is its primary code, so SQLITE_IOERR_WRITE, for example, is
    // answered by the SQLITE_IOERR case.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("the file %1 is not a database: it is cut short, damaged or a file of another kind")
            .arg(file);
    case SQLITE_CORRUPT:
        return QStringLiteral("the database file %1 is damaged: part of it is missing or overwritten").arg(file);
    case SQLITE_READONLY:
        return QStringLiteral("the database file %1 or its folder %2 is read-only").arg(file, folder);
    case SQLITE_FULL:
        return QStringLiteral("the disk that holds %1 is full").arg(file);
    case SQLITE_IOERR:
        return QStringLiteral("the disk failed to read or write %1 or a file beside it").arg(file);
    case SQLITE_CANTOPEN:
        return QStringLiteral("the file %1 cannot be opened or made: it or its folder %2 is missing or may "
                              "not be used")
            .arg(file, folder);
    default:
        return QString();
    }
}

// Opens the path with the caller's flags plus close-on-exec, flushes it with fsync and closes it.
// The result is true only when the open, the fsync and the close all succeeded; the descriptor is
// closed even after a failed fsync.
bool syncToDisk(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// Returns an empty string when nothing is at the path or it is a regular file (also through a
// link), otherwise a phrase naming what is there. lstat runs first so a link itself is seen; stat
// then follows it and replaces what lstat found.
QString notAPlainFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat seen = {};
    if (::lstat(name.constData(), &seen) != 0)
        return QString();
    const bool link = S_ISLNK(seen.st_mode);
    const QString target = link ? QFileInfo(path).symLinkTarget() : QString();
    // A link whose target cannot be reached by stat is reported as dangling, with the target text
    // read from the link.
    if (link && ::stat(name.constData(), &seen) != 0)
        return QStringLiteral("a link to %1, which is not there").arg(target);
    QString kind;
    if (S_ISREG(seen.st_mode))
        return QString();
    if (S_ISDIR(seen.st_mode))
        kind = QStringLiteral("a folder");
    else if (S_ISFIFO(seen.st_mode))
        kind = QStringLiteral("a named pipe (FIFO)");
    else if (S_ISSOCK(seen.st_mode))
        kind = QStringLiteral("a socket");
    else if (S_ISCHR(seen.st_mode) || S_ISBLK(seen.st_mode))
        kind = QStringLiteral("a device");
    else
        kind = QStringLiteral("not a plain file");
    // A link to a folder, for example, gives "a folder (a link to <target>)".
    return link ? QStringLiteral("%1 (a link to %2)").arg(kind, target) : kind;
}

// Never returns: failOn always throws, here with the file the connection has open.
void fail(sqlite3* db, int rc, const QString& what)
{
    failOn(db, rc, what, fileOf(db));
}

// Reads the connection's extended code when there is a connection, else the code given; the low
// byte decides the primary kind.
bool diskFull(sqlite3* db, int rc)
{
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    if ((code & 0xff) == SQLITE_FULL)
        return true;
    // Growing the shared index beside a database in its log mode fails as a
    // plain read or write error; the system's own error says why.
    return (code & 0xff) == SQLITE_IOERR && db && sqlite3_system_errno(db) == ENOSPC;
}

// Disk-full cases are turned into SQLITE_FULL first, so an I/O error caused by ENOSPC gets the
// full-disk wording rather than the read-or-write one.
QString reasonOf(sqlite3* db, int rc, const QString& file)
{
    const QString plain = plainReason(diskFull(db, rc) ? SQLITE_FULL : db ? sqlite3_extended_errcode(db) : rc, file);
    if (!plain.isEmpty())
        return plain;
    // No plain reason: the connection's last message is used, or the generic text for the code
    // when there is no connection, with the file added in parentheses.
    QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    if (!file.isEmpty())
        msg += QStringLiteral(" (") + file + QLatin1Char(')');
    return msg;
}

// Throws with the message "what: reason". Only unique and primary-key violations become
// KeyViolation; other constraint failures (not null, check, foreign key) and all other errors
// become DbError. The primary kind comes from rc and the exact kind from the connection.
void failOn(sqlite3* db, int rc, const QString& what, const QString& file)
{
    const QString msg = what + QStringLiteral(": ") + reasonOf(db, rc, file);
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    if ((rc & 0xff) == SQLITE_CONSTRAINT
        && (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY))
        throw KeyViolation(QStringLiteral("Key violation. ") + msg);
    throw DbError(msg);
}

// Prepares the SQL directly; the statement belongs to this object and is finalized by the
// destructor. A failed prepare throws from the constructor.
Stmt::Stmt(sqlite3* db, const QString& sql, const QString& what) : db_(db), what_(what)
{
    QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st_, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc, what);
}

// First asks borrowStmt for a statement kept for this SQL and table. A borrowed one is marked
// cached and remembers its SQL as the key, so the destructor hands it back rather than finalizing
// it; otherwise the SQL is prepared anew as in the plain constructor.
Stmt::Stmt(sqlite3* db, const QString& sql, const QString& what, const QString& table)
    : db_(db), what_(what)
{
    st_ = borrowStmt(db, sql, table, what);
    if (st_) {
        key_ = sql;
        cached_ = true;
        return;
    }
    QByteArray u = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st_, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc, what);
}

Stmt::~Stmt()
{
    // keep_ is passed along, which failed() and stepRc() clear after an error, so a statement that
    // failed is reported as not fit to keep.
    if (cached_)
        returnStmt(db_, key_, st_, keep_);
    else
        sqlite3_finalize(st_);
}

// Clears keep_ before throwing, so that the destructor tells returnStmt this statement is not to
// be kept.
void Stmt::failed(int rc)
{
    keep_ = false;
    fail(db_, rc, what_);
}

// Binds by the variant's type: an invalid or null variant binds NULL, bool binds 0 or 1, the
// integer types bind 64-bit integers and the floating types bind doubles. Every other type is
// bound as its toString text.
void Stmt::bind(int i, const QVariant& v)
{
    int rc;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(st_, i);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(st_, i, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(st_, i, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(st_, i, v.toDouble());
            break;
        default: {
            QByteArray u = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is destroyed
            // at the end of this block.
            rc = sqlite3_bind_text(st_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        failed(rc);
}

// A cheaper bind for values as fields hold them: raw doubles and ints are read in place, and ASCII
// text is copied into the statement's scratch buffer instead of a new UTF-8 array.
void Stmt::bindStored(int i, const QVariant& v, FieldType type)
{
    // The field types' own values are read in place; anything else, and a
    // logical, goes the general way.
    int rc;
    // A held null binds NULL whatever the field's type.
    if (heldNull(v))
        rc = sqlite3_bind_null(st_, i);
    else if (type == FieldType::Logical)
        rc = sqlite3_bind_int(st_, i, toStorage(v, type).toInt());
    else if (holdsDouble(v))
        rc = sqlite3_bind_double(st_, i, heldDouble(v));
    else if (holdsInt(v))
        rc = sqlite3_bind_int64(st_, i, *static_cast<const int*>(v.constData()));
    else switch (v.typeId()) {
    case QMetaType::QString: {
        // Plain ASCII text (nearly all of it) is its own UTF-8.
        const QString& s = *static_cast<const QString*>(v.constData());
        const qsizetype n = s.size();
        // Each string takes the next free part of text_, so several strings of one row can be
        // bound together: strings of 5 and 3 characters use text_[0..5) and text_[5..8).
        char* ascii = text_ + textUsed_;
        // The text must fit in what is left of the buffer; otherwise it takes the UTF-8 path
        // below.
        bool plain = n <= qsizetype(sizeof text_) - textUsed_;
        const ushort* utf16 = s.utf16();
        for (qsizetype k = 0; plain && k < n; ++k) {
            const ushort c = utf16[k];
            plain = c < 0x80;
            // The character is written even when it ends the scan; textUsed_ is not advanced in
            // that case, so the bytes are simply overwritten by the next string.
            ascii[k] = char(c);
        }
        if (plain) {
            textUsed_ += int(n);
            // SQLITE_STATIC means SQLite reads text_ in place, so that part of the buffer must
            // stay untouched until reset() sets textUsed_ back to zero.
            rc = sqlite3_bind_text(st_, i, ascii, int(n), SQLITE_STATIC);
        } else {
            const QByteArray u = s.toUtf8();
            rc = sqlite3_bind_text(st_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
        break;
    }
    default:
        // Any other type is converted to its storage form and bound the general way.
        bind(i, toStorage(v, type));
        return;
    }
    if (rc != SQLITE_OK)
        failed(rc);
}

// Returns SQLite's code for callers that handle errors themselves; anything other than a row or
// done marks the statement as not to be kept.
int Stmt::stepRc()
{
    int rc = sqlite3_step(st_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        keep_ = false;
    return rc;
}

// True for a row and false at the end. On an error the statement is reset first and failed() then
// throws, so the call never falls through.
bool Stmt::step()
{
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(st_);
    failed(rc);
}

// Rewinds, drops every binding and frees the whole scratch text buffer, since no binding points
// into it any more.
void Stmt::reset()
{
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    textUsed_ = 0;
}

int Stmt::columnCount() const
{
    return sqlite3_column_count(st_);
}

// Maps the storage class: an integer gives qint64, a float gives double, a null gives an invalid
// variant, a blob gives a copy of its bytes, and text gives a QString.
QVariant Stmt::column(int i) const
{
    switch (sqlite3_column_type(st_, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(st_, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st_, i));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, i)), sqlite3_column_bytes(st_, i)));
    default:
        return QVariant(text(i));
    }
}

QString Stmt::text(int i) const
{
    // The text is fetched before the byte count, so the count is that of the UTF-8 text just
    // produced; a NULL gives a null QString.
    const unsigned char* t = sqlite3_column_text(st_, i);
    int n = sqlite3_column_bytes(st_, i);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), n) : QString();
}

qint64 Stmt::int64(int i) const
{
    return sqlite3_column_int64(st_, i);
}

// Runs one or more statements at once. SQLite's error text is freed unread, because fail() takes
// the message from the connection.
void exec(sqlite3* db, const QString& sql, const QString& what)
{
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        fail(db, rc, what);
}

// Raises the table's counter to at least the highest number in use, then adds one and returns the
// new value. With the table at 41 and the counter at 40, keepAutoIncAbove makes it 41 and the
// update returns 42.
qint64 nextAutoInc(sqlite3* db, const QString& table, const QString& column)
{
    keepAutoIncAbove(db, table, column);
    Stmt up(db, QStringLiteral("UPDATE \"_autoinc\" SET last = last + 1 WHERE tbl = ?1 RETURNING last"),
            QStringLiteral("Cannot number a new row of ") + table, QString());
    up.bind(1, table);
    // keepAutoIncAbove always leaves a row for the table, so the fallback of 1 only covers an
    // update that returned nothing.
    qint64 next = up.step() ? up.int64(0) : 1;
    // Steps the update to its end before the statement is destroyed.
    while (up.step()) {
    }
    return next;
}

// Makes the table's counter in "_autoinc" no lower than the highest number in the column, nor than
// the highest whole number under 2147483647 in any column of another table that points at it. A
// number still held by child rows after its parent row is gone is then never handed out again.
void keepAutoIncAbove(sqlite3* db, const QString& table, const QString& column)
{
    QString what = QStringLiteral("Cannot number the rows of ") + table;
    QStringList highest{QStringLiteral("coalesce((SELECT max(%1) FROM %2), 0)").arg(quoteIdent(column), quoteIdent(table))};
    // The columns that carry the table's numbers: those the file says, and
    // those of the program's layout that the file has (a file of an older
    // layout says none), each once.
    std::vector<std::pair<QString, QString>> carriers;
    // Adds a child table and column pair once, comparing both names without case.
    auto carry = [&](const QString& child, const QString& col) {
        for (const auto& [t, c] : carriers)
            if (t.compare(child, Qt::CaseInsensitive) == 0 && c.compare(col, Qt::CaseInsensitive) == 0)
                return;
        carriers.emplace_back(child, col);
    };
    {
        // Foreign keys of every table in the main schema whose target is this table, matched
        // without case.
        Stmt refs(db,
                  QStringLiteral("SELECT m.name, f.\"from\" FROM main.sqlite_master m, pragma_foreign_key_list(m.name) f "
                                 "WHERE m.type = 'table' AND f.\"table\" = ?1 COLLATE NOCASE"),
                  what, table);
        refs.bind(1, table);
        while (refs.step())
            carry(refs.text(0), refs.text(1));
    }
    for (const LayoutReference& r : layoutReferences(db)) {
        if (r.referenced.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        // A column named by the program's layout is used only if the file's table has it;
        // otherwise the max() query below would fail on a missing column.
        Stmt has(db, QStringLiteral("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE"), what, table);
        has.bind(1, r.table);
        has.bind(2, r.column);
        if (has.step())
            carry(r.table, r.column);
    }
    // Only whole numbers a new row could be given count: a damaged row's
    // text or fraction is no number the counter reaches.
    for (const auto& [child, col] : carriers)
        highest << QStringLiteral("coalesce((SELECT max(%1) FROM %2 WHERE typeof(%1) = 'integer' AND %1 < 2147483647), 0)")
                       .arg(quoteIdent(col), quoteIdent(child));
    highest << QStringLiteral("0");   // max() of one argument would be the aggregate
    // The scalar max() of all parts is inserted, and on an existing row the larger of the old and
    // new value is kept, so the counter never goes down. With the table's max at 10, a child
    // column at 15 and a stored 12, the counter becomes 15.
    Stmt s(db,
           QStringLiteral("INSERT INTO \"_autoinc\"(tbl, last) VALUES(?1, max(%1)) "
                          "ON CONFLICT(tbl) DO UPDATE SET last = max(last, excluded.last)")
               .arg(highest.join(QStringLiteral(", "))),
           what, table);
    s.bind(1, table);
    // An insert returns no row; step is called only to run it and to throw on failure.
    s.step();
}

} // namespace db::detail
