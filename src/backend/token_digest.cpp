#include "backend/token_digest.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace vt {

std::string tokenDigest(const std::string& token) {
  return QCryptographicHash::hash(QByteArrayView(token.data(), qsizetype(token.size())), QCryptographicHash::Blake2b_256)
      .toHex()
      .toStdString();
}

}  // namespace vt
