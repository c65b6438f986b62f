#pragma once
// An SQL transaction over the table files of one operation. The files are attached before the
// transaction starts (SQLite cannot attach inside one); a nested transaction joins the outer one
// as a savepoint. Without commit() the destructor rolls back.
#include <QList>
#include <QPair>
#include <QString>

namespace db {

using TableRef = QPair<QString, QString>; // (folder, table name)

class Transaction {
public:
    explicit Transaction(const QList<TableRef>& tables);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    bool m_open = false;
};

} // namespace db
