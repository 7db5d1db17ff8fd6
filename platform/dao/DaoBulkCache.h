#pragma once

class CDaoDatabase;

// Gives the connection a larger page cache while a bulk write runs, so that rows written to
// several tables and their keys in turn do not push each other's pages out (and spill them to
// the file) before the commit; the earlier size is put back when the scope ends. The cache
// stays the same size whatever the amount written.
class CDaoBulkCache
{
public:
    static constexpr int kKibibytes = 64 * 1024;

    explicit CDaoBulkCache(CDaoDatabase &db);
    ~CDaoBulkCache();
    CDaoBulkCache(const CDaoBulkCache &) = delete;
    CDaoBulkCache &operator=(const CDaoBulkCache &) = delete;

private:
    CDaoDatabase &m_db;
    long long m_nEarlier = 0;
    bool m_bSet = false;
};
