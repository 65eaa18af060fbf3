/*
 * Connects the login window and the account editor to an AccountStore, with Data::PasswordHash
 * doing all hashing and checking. login looks the user up, lets decideLogin choose the outcome
 * and, when the decision asks for it, replaces the stored password with a hash. saveAccount checks
 * the edit, refuses a name that is taken, hashes any new password, then inserts or updates. Store
 * failures come back through the error pointer or SaveResult::error, while refusals the user can
 * correct come back as an AccountProblem.
 */
#include "app/loginservice.h"

#include "app/loginmessages.h"
#include "data/passwordhash.h"

namespace App {

LoginService::LoginService(QSqlDatabase db) : m_store(std::move(db)) {}

std::optional<LoginDecision> LoginService::login(const QString &userName, const QString &password, int currentLevel,
                                                 QString *error) const
{
    std::optional<Account> account;
    // Only a failed lookup returns nullopt; a lookup that finds no user still goes on, with
    // account left empty, to decideLogin.
    if (!m_store.find(userName, &account, error))
        return std::nullopt;
    const LoginDecision d = decideLogin(account, password, currentLevel, [](const QString &hash, const QString &pw) {
        return Data::PasswordHash::verify(hash, pw);
    });
    if (d.replacePlainPassword) {
        // A failed upgrade does not undo a correct login; it is tried again
        // at the next one.
        if (const std::optional<QString> hash = Data::PasswordHash::hash(password))
            m_store.setPasswordHash(account->userName, *hash, nullptr);
    }
    return d;
}

std::optional<bool> LoginService::defaultPasswordWorks(QString *error) const
{
    std::optional<Account> account;
    if (!m_store.find(QString::fromLatin1(Data::PasswordHash::kDefaultUser), &account, error))
        return std::nullopt;
    // Level 0 stands in for the current level because only the outcome is read.
    const LoginDecision d = decideLogin(account, QString::fromLatin1(Data::PasswordHash::kDefaultPassword), 0,
                                        [](const QString &hash, const QString &pw) {
                                            return Data::PasswordHash::verify(hash, pw);
                                        });
    // Only Accepted counts; any other outcome reports false.
    return d.outcome == LoginOutcome::Accepted;
}

bool LoginService::isDefaultPassword(const QString &password)
{
    return password == QLatin1String(Data::PasswordHash::kDefaultPassword);
}

std::optional<QList<Account>> LoginService::accounts(QString *error) const
{
    return m_store.all(error);
}

LoginService::SaveResult LoginService::saveAccount(const AccountEdit &edit,
                                                   const std::optional<QString> &originalUserName) const
{
    SaveResult r;
    const bool adding = !originalUserName.has_value();
    r.problem = checkAccountEdit(edit, adding);
    if (r.problem)
        return r;

    // Keeping the same name on an edit skips the duplicate check, which would otherwise find the
    // account itself and refuse it.
    if (adding || *originalUserName != edit.userName) {
        std::optional<Account> existing;
        // A lookup failure returns with saved false, no problem set and the engine's message in
        // r.error.
        if (!m_store.find(edit.userName, &existing, &r.error))
            return r;
        if (existing) {
            r.problem = AccountProblem{LoginMessages::duplicateUserName(), AccountField::UserName};
            return r;
        }
    }

    Account a;
    a.userName = edit.userName;
    a.positionName = edit.positionName;
    a.level = edit.level;
    // An empty password leaves passwordHash unset in the Account handed to the store.
    if (!edit.password.isEmpty()) {
        const std::optional<QString> hash = Data::PasswordHash::hash(edit.password);
        if (!hash) {
            r.error = LoginMessages::saveFailed();
            return r;
        }
        a.passwordHash = *hash;
    }
    // An update passes the original name alongside the new data, which is how an edit can change
    // the user name.
    r.saved = adding ? m_store.insert(a, &r.error) : m_store.update(*originalUserName, a, &r.error);
    return r;
}

} // namespace App
