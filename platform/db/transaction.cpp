#include "platform/db/transaction.h"

#include "platform/db/connection.h"
#include "platform/db/table_files.h"

namespace db {

Transaction::Transaction(const QList<TableRef>& tables) {
    Connection& c = Connection::instance();
    for (const TableRef& t : tables)
        if (tableExists(t.first, t.second))
            c.attach(tableFilePath(t.first, t.second));
    c.beginTransaction();
    m_open = true;
}

Transaction::~Transaction() {
    if (m_open)
        Connection::instance().rollbackTransaction();
}

void Transaction::commit() {
    if (!m_open)
        return;
    Connection::instance().commitTransaction();
    m_open = false;
}

} // namespace db
