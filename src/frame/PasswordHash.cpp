/*
 * Make folds the password to capitals, derives a hash with a random salt and joins version, salt
 * and hash into one text. Matches splits that text, derives again from the typed password with the
 * stored salt and compares. Both must share Folded and Derive, or stored passwords stop matching.
 */
#include "frame/PasswordHash.h"

#include <QByteArray>
#include <QList>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QString>

namespace PasswordHash {

namespace {

constexpr int kIterations = 20000;
constexpr int kSaltBytes = 9;   // 12 base64 characters, no padding
constexpr int kHashBytes = 16;  // 24 base64 characters
const QByteArray kVersion = "1$";

QByteArray Derive(const QByteArray& password, const QByteArray& salt)
{
    // PBKDF2 with one block of HMAC-SHA256, which already holds more than the kept bytes.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // The suffix is block number 1 as four big-endian bytes, as PBKDF2 asks.
    mac.addData(salt + QByteArray::fromHex("00000001"));
    QByteArray u = mac.result();
    QByteArray result = u;
    // Starts at 1 because the first round is done above.
    for (int i = 1; i < kIterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int b = 0; b < result.size(); ++b) result[b] = static_cast<char>(result[b] ^ u[b]);
    }
    return result.left(kHashBytes);
}

QByteArray Folded(const std::string& password)
{
    return QString::fromStdString(password).toUpper().toUtf8();
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // Gathers the differences instead of stopping at the first, so the loop's length does not
    // depend on where they lie.
    for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

std::string Make(const std::string& password)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    for (char& byte : salt) byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    // 2 + 12 + 1 + 24 gives 39 characters.
    return (kVersion + salt.toBase64() + "$" + Derive(Folded(password), salt).toBase64()).toStdString();
}

bool Matches(const std::string& stored, const std::string& typed)
{
    if (stored.empty()) return typed.empty();
    const QByteArray text = QByteArray::fromStdString(stored);
    if (!text.startsWith(kVersion)) return false;
    const QList<QByteArray> parts = text.mid(kVersion.size()).split('$');
    if (parts.size() != 2) return false;
    const QByteArray salt = QByteArray::fromBase64(parts[0]);
    return SameBytes(Derive(Folded(typed), salt), QByteArray::fromBase64(parts[1]));
}

}  // namespace PasswordHash
