#pragma once

#include "providers/write_gate.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

// A list of records in memory kept in step with the list its repository stores: the load, the seed
// of an empty store, and each add, update and remove as a store job ordered by the list's
// WriteGate. The state object that owns it keeps its QObject side and its own rules; it is told of
// each new list (replaced) and announces it (announce, its changed()). Every step that follows a
// wait first checks that the owner is still alive, since this lives and dies with it.
template <typename T, typename Repo> class RecordListState
{
public:
    struct Hooks
    {
        std::function<void()> announce;
        // After every new list other than one changed in place; may be empty.
        std::function<void()> replaced;
    };

    RecordListState(QObject *owner, Repo &repository, Hooks hooks)
        : m_owner(owner)
        , m_repository(repository)
        , m_hooks(std::move(hooks))
        , m_gate(new WriteGate([this] { return m_repository.saveAll(m_records); }, owner))
    {
        m_gate->setListLoaded(false);   // nothing is written from memory before a load succeeds
    }
    // The gate's writer holds this very object.
    RecordListState(const RecordListState &) = delete;
    RecordListState &operator=(const RecordListState &) = delete;

    const QList<T> &records() const { return m_records; }
    // For changes made in place (a tick's readings, raised alerts): no new list, no replaced().
    QList<T> &recordsInPlace() { return m_records; }
    bool loading() const { return m_loading; }
    WriteGate *gate() const { return m_gate; }
    Repo &repository() const { return m_repository; }

    std::optional<T> byId(const QString &id) const
    {
        for (const T &record : m_records)
            if (record.id == id)
                return record;
        return std::nullopt;
    }

    void replace(QList<T> next)
    {
        m_records = std::move(next);
        if (m_hooks.replaced)
            m_hooks.replaced();
    }

    // adopt, if given, shapes the loaded list before memory keeps it.
    QCoro::Task<> load(std::function<QList<T>(QList<T>)> adopt = {})
    {
        QPointer<QObject> self(m_owner);
        QCoro::Task<QList<T>> pending = m_repository.loadAll();
        QList<T> loaded;
        try {
            loaded = co_await pending;
        } catch (...) {
            // The stored text could not be read: memory no longer mirrors it, so stop writing it.
            if (self)
                m_gate->setListLoaded(false);
            throw;
        }
        if (!self)
            co_return;
        m_gate->setListLoaded(true);
        replace(adopt ? adopt(std::move(loaded)) : std::move(loaded));
        m_loading = false;
        m_hooks.announce();
    }

    QCoro::Task<> seedIfNeeded(QList<T> records)
    {
        if (!m_records.isEmpty())
            co_return;
        co_await store(std::move(records));
    }

    // Memory first, then the whole list as one snapshot write.
    QCoro::Task<> store(QList<T> next)
    {
        QPointer<QObject> self(m_owner);
        replace(std::move(next));
        co_await m_gate->write();
        if (self)
            m_hooks.announce();
    }

    // Drops the records keep() refuses, then stores the list; refused before memory changes while
    // the list has never been loaded.
    QCoro::Task<> storeKept(std::function<bool(const T &)> keep)
    {
        if (!m_gate->listLoaded())
            throw std::runtime_error(WriteGate::notLoadedMessage().toStdString());
        QList<T> kept;
        for (const T &record : std::as_const(m_records))
            if (keep(record))
                kept.append(record);
        co_await store(std::move(kept));
    }

    QCoro::Task<> add(T record)
    {
        return readModifyWrite<T>([this, record = std::move(record)]() mutable { return m_repository.create(std::move(record)); },
                                  [this](T stored) {
            QList<T> next = m_records;
            next.append(std::move(stored));
            replace(std::move(next));
        });
    }

    // applied(previous, stored) runs once memory holds the stored record, before the announcement;
    // previous is the record it replaced (none for an unknown id).
    using Applied = std::function<void(const std::optional<T> &previous, const T &stored)>;
    QCoro::Task<> update(T record, Applied applied = {})
    {
        return readModifyWrite<T>([this, record = std::move(record)]() mutable { return m_repository.update(std::move(record)); },
                                  [this, applied](const T &stored) {
                                      const std::optional<T> previous = replaceById(stored.id, stored);
                                      if (applied)
                                          applied(previous, stored);
                                  });
    }

    QCoro::Task<> remove(QString id)
    {
        return readModifyWrite<void>([this, id] { return m_repository.remove(id); },
                                     [this, id] { replace(without([&](const T &r) { return r.id == id; })); });
    }

    // Every record with the id replaced by stored, as a new list; the last one replaced, if any.
    std::optional<T> replaceById(const QString &id, const T &stored)
    {
        QList<T> next = m_records;
        std::optional<T> previous;
        for (T &record : next) {
            if (record.id == id) {
                previous = record;
                record = stored;
            }
        }
        replace(std::move(next));
        return previous;
    }

    template <typename Pred> QList<T> without(Pred drop) const
    {
        QList<T> next;
        next.reserve(m_records.size());
        for (const T &record : m_records)
            if (!drop(record))
                next.append(record);
        return next;
    }

    // One read-modify-write: job() starts the repository's store job once the gate counts it in
    // flight, and apply() puts its result into memory before the announcement, unless the owner is
    // gone by then. The gate lets snapshot writes go only after memory holds the result.
    template <typename R, typename Job, typename Apply> QCoro::Task<> readModifyWrite(Job job, Apply apply)
    {
        QPointer<QObject> self(m_owner);
        auto scope = m_gate->readModifyWrite();
        QCoro::Task<R> pending = job();
        if constexpr (std::is_void_v<R>) {
            co_await pending;
            if (!self)
                co_return;
            apply();
        } else {
            R stored = co_await pending;
            if (!self)
                co_return;
            apply(std::move(stored));
        }
        m_hooks.announce();
    }

private:
    QObject *m_owner;
    Repo &m_repository;
    Hooks m_hooks;
    WriteGate *m_gate;
    QList<T> m_records;
    bool m_loading = true;
};
