#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace Billing {
class TDATBILL;
class TDATrBill;
}

namespace App {

class AppState;

// Makes the child windows that menu commands open, by class name. A name with
// no factory yet makes nothing, so its command does nothing.
class WindowCatalog
{
public:
    using Factory = std::function<QWidget *(AppState &)>;

    WindowCatalog();  // registers every window the program has
    ~WindowCatalog();
    WindowCatalog(const WindowCatalog &) = delete;
    WindowCatalog &operator=(const WindowCatalog &) = delete;

    void add(const QString &className, Factory factory) { m_factories.insert(className, std::move(factory)); }
    bool has(const QString &className) const { return m_factories.contains(className); }
    QWidget *create(const QString &className, AppState &state) const;
    // Every registered class name, sorted.
    QStringList classNames() const;

private:
    QHash<QString, Factory> m_factories;
    // The billing windows' data modules live as long as the program; every
    // billing window opened works on them.
    std::unique_ptr<Billing::TDATBILL> m_datBill;
    std::unique_ptr<Billing::TDATrBill> m_datRBill;
};

} // namespace App
