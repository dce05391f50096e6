// Local HTTP sink for the telemetry tests: listens on 127.0.0.1, records the
// request line and headers of every GET and answers 204. Nothing leaves the
// computer.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

// Collects HTTP requests on a loopback port and keeps their path, query parameters and headers for
// a test to inspect. Each connection gathers bytes until the blank line that ends the headers; the
// head is then parsed and stored before the 204 goes out, so a client that has its answer is
// already recorded. Everything runs from Qt events, so a test has to process them, as WaitFor
// does.
struct TSinkRequest {
  QString Path;
  QList<QPair<QString, QString>> Params;  // decoded, in order
  QHash<QString, QString> Headers;        // lower-case names
  QString Value(const QString& name) const {
    for (const auto& p : Params)
      if (p.first == name) return p.second;
    return QString();
  }
  bool Has(const QString& name) const {
    for (const auto& p : Params)
      if (p.first == name) return true;
    return false;
  }
};

class TelemetrySink : public QObject {
 public:
  TelemetrySink() {
    // Port 0 lets the system pick a free one; Endpoint reads the real number back from the server.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        // The headers may arrive in several pieces, so each connection has a buffer that outlives
        // one readyRead. The disconnected handler frees it.
        auto* buffer = new QByteArray;
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
          buffer->append(s->readAll());
          const qsizetype end = buffer->indexOf("\r\n\r\n");
          if (end < 0) return;
          Parse(buffer->left(end));
          buffer->clear();
          s->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
          s->disconnectFromHost();
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, [s, buffer] {
          delete buffer;
          s->deleteLater();
        });
      }
    });
  }

  QString Endpoint() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  const QList<TSinkRequest>& Requests() const { return requests_; }

  // Processes events until n requests arrived (false when they did not come).
  bool WaitFor(int n, int timeoutMs = 10000) {
    // requests_ grows only while events are processed; sleeping here would keep the sockets from
    // delivering.
    QDeadlineTimer deadline(timeoutMs);
    while (requests_.size() < n && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return requests_.size() >= n;
  }

 private:
  void Parse(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    TSinkRequest r;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    // For "GET /a?x=1 HTTP/1.1" the second word is /a?x=1, giving the path /a and the parameter x.
    // A line without a second word gives an empty URL.
    const QUrl url = QUrl::fromEncoded(first.value(1));
    r.Path = url.path();
    const QUrlQuery q(url);
    for (const auto& item : q.queryItems(QUrl::FullyDecoded)) r.Params.append(item);
    for (int i = 1; i < lines.size(); ++i) {
      const QByteArray l = lines.at(i).trimmed();
      const qsizetype c = l.indexOf(':');
      if (c > 0)
        r.Headers.insert(QString::fromLatin1(l.left(c)).toLower(), QString::fromUtf8(l.mid(c + 1).trimmed()));
    }
    requests_.append(r);
  }

  QTcpServer server_;
  QList<TSinkRequest> requests_;
};
