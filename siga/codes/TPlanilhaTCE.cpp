#include "siga/codes/TPlanilhaTCE.h"

#include <freexl.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <cmath>

namespace {

QString numero(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
    return QString::number(static_cast<qint64>(v));
  return QString::number(v, 'g', 15);
}

bool leEntrada(QuaZip& zip, const QString& nome, QByteArray& dados) {
  if (!zip.setCurrentFile(nome, QuaZip::csInsensitive)) return false;
  QuaZipFile f(&zip);
  if (!f.open(QIODevice::ReadOnly)) return false;
  dados = f.readAll();
  f.close();
  return true;
}

// Column number of a cell reference ("AB12" -> 28).
int colunaDaReferencia(QStringView ref) {
  int c = 0;
  for (QChar ch : ref) {
    if (!ch.isLetter()) break;
    c = c * 26 + (ch.toUpper().unicode() - 'A' + 1);
  }
  return c;
}

QString textoDoElemento(QXmlStreamReader& x) {
  // The text of a string item: every <t> inside it (rich text has several).
  QString t;
  const QStringView fim = x.name();
  const QString nomeFim = fim.toString();
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == u"t")
      t += x.readElementText(QXmlStreamReader::IncludeChildElements);
    else if (x.isStartElement() && (x.name() == u"rPh"))
      x.skipCurrentElement();
    else if (x.isEndElement() && x.name() == nomeFim)
      break;
  }
  return t;
}

}  // namespace

QString TPlanilhaTCE::Celula(int folha, int linha, int coluna) const {
  if (folha < 1 || folha > Folhas.size()) return {};
  const auto& f = Folhas[folha - 1];
  if (linha < 1 || linha > f.size()) return {};
  const QStringList& l = f[linha - 1];
  return coluna >= 1 && coluna <= l.size() ? l[coluna - 1] : QString();
}

int TPlanilhaTCE::Linhas(int folha) const {
  return folha >= 1 && folha <= Folhas.size() ? Folhas[folha - 1].size() : 0;
}

int TPlanilhaTCE::Colunas(int folha) const {
  int n = 0;
  if (folha >= 1 && folha <= Folhas.size())
    for (const QStringList& l : Folhas[folha - 1]) n = std::max(n, static_cast<int>(l.size()));
  return n;
}

bool TPlanilhaTCE::Le(const QString& arquivo, TPlanilhaTCE& planilha, QString& erro) {
  const QString ext = QFileInfo(arquivo).suffix().toLower();
  if (ext == QStringLiteral("xls")) return LeXls(arquivo, planilha, erro);
  return LeXlsx(arquivo, planilha, erro);
}

bool TPlanilhaTCE::LeXlsx(const QString& arquivo, TPlanilhaTCE& planilha, QString& erro) {
  planilha.Folhas.clear();
  QuaZip zip(arquivo);
  if (!zip.open(QuaZip::mdUnzip)) {
    erro = QStringLiteral("o arquivo não é uma planilha .xlsx legível");
    return false;
  }
  QByteArray dados;
  // Shared strings (optional: a workbook of numbers only has none).
  QStringList compartilhados;
  if (leEntrada(zip, QStringLiteral("xl/sharedStrings.xml"), dados)) {
    QXmlStreamReader x(dados);
    while (!x.atEnd())
      if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
        compartilhados << textoDoElemento(x);
  }
  // Sheet order of the workbook and where each sheet's part is.
  QHash<QString, QString> alvos;  // relationship id -> part
  if (leEntrada(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), dados)) {
    QXmlStreamReader x(dados);
    while (!x.atEnd())
      if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Relationship") {
        QString alvo = x.attributes().value(QLatin1String("Target")).toString();
        if (alvo.startsWith(u'/'))
          alvo = alvo.mid(1);
        else
          alvo = QStringLiteral("xl/") + alvo;
        alvos.insert(x.attributes().value(QLatin1String("Id")).toString(), alvo);
      }
  }
  QStringList partes;
  if (!leEntrada(zip, QStringLiteral("xl/workbook.xml"), dados)) {
    erro = QStringLiteral("a planilha não tem a descrição das folhas (xl/workbook.xml)");
    return false;
  }
  {
    QXmlStreamReader x(dados);
    while (!x.atEnd())
      if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet") {
        QString id;
        for (const QXmlStreamAttribute& a : x.attributes())
          if (a.name() == u"id") id = a.value().toString();  // r:id
        partes << alvos.value(id, QStringLiteral("xl/worksheets/sheet%1.xml").arg(partes.size() + 1));
      }
    if (x.hasError()) {
      erro = QStringLiteral("xl/workbook.xml: ") + x.errorString();
      return false;
    }
  }
  for (const QString& parte : partes) {
    QVector<QStringList> linhas;
    if (!leEntrada(zip, parte, dados)) {
      erro = QStringLiteral("a folha %1 não pôde ser lida").arg(parte);
      return false;
    }
    QXmlStreamReader x(dados);
    int linha = 0;
    while (!x.atEnd()) {
      x.readNext();
      if (!x.isStartElement()) continue;
      if (x.name() == u"row") {
        const int r = x.attributes().value(QLatin1String("r")).toInt();
        linha = r > 0 ? r : linha + 1;
        while (linhas.size() < linha) linhas.append(QStringList());
      } else if (x.name() == u"c") {
        const QString ref = x.attributes().value(QLatin1String("r")).toString();
        const QString tipo = x.attributes().value(QLatin1String("t")).toString();
        int coluna = colunaDaReferencia(ref);
        QStringList& l = linhas[std::max(linha, 1) - 1];
        if (coluna <= 0) coluna = l.size() + 1;
        QString valor;
        while (!x.atEnd()) {
          x.readNext();
          if (x.isStartElement() && x.name() == u"v") {
            valor = x.readElementText();
          } else if (x.isStartElement() && x.name() == u"is") {
            valor = textoDoElemento(x);
          } else if (x.isEndElement() && x.name() == u"c") {
            break;
          }
        }
        if (tipo == u"s") {
          const int i = valor.toInt();
          valor = i >= 0 && i < compartilhados.size() ? compartilhados[i] : QString();
        } else if (tipo.isEmpty() || tipo == u"n") {
          bool ok = false;
          const double d = valor.toDouble(&ok);
          if (ok) valor = numero(d);
        }
        while (l.size() < coluna) l.append(QString());
        l[coluna - 1] = valor;
      }
    }
    if (x.hasError()) {
      erro = parte + QStringLiteral(": ") + x.errorString();
      return false;
    }
    planilha.Folhas.append(linhas);
  }
  return true;
}

bool TPlanilhaTCE::LeXls(const QString& arquivo, TPlanilhaTCE& planilha, QString& erro) {
  planilha.Folhas.clear();
  const void* h = nullptr;
  const QByteArray caminho = QFile::encodeName(arquivo);
  auto falha = [&](const char* passo, int rc) {
    erro = QStringLiteral("o arquivo não é uma planilha .xls legível (%1: %2)")
               .arg(QString::fromLatin1(passo))
               .arg(rc);
    if (h) freexl_close(h);
    return false;
  };
  int rc = freexl_open(caminho.constData(), &h);
  if (rc != FREEXL_OK) return falha("abertura", rc);
  unsigned int folhas = 0;
  rc = freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &folhas);
  if (rc != FREEXL_OK) return falha("folhas", rc);
  for (unsigned int f = 0; f < folhas; ++f) {
    rc = freexl_select_active_worksheet(h, static_cast<unsigned short>(f));
    if (rc != FREEXL_OK) return falha("folha", rc);
    unsigned int linhas = 0;
    unsigned short colunas = 0;
    rc = freexl_worksheet_dimensions(h, &linhas, &colunas);
    if (rc != FREEXL_OK) return falha("dimensões", rc);
    QVector<QStringList> dados;
    for (unsigned int r = 0; r < linhas; ++r) {
      QStringList l;
      for (unsigned short c = 0; c < colunas; ++c) {
        FreeXL_CellValue v;
        rc = freexl_get_cell_value(h, r, c, &v);
        if (rc != FREEXL_OK) return falha("célula", rc);
        switch (v.type) {
          case FREEXL_CELL_INT:
            l << QString::number(v.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            l << numero(v.value.double_value);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            l << QString::fromUtf8(v.value.text_value);
            break;
          default:
            l << QString();
            break;
        }
      }
      dados.append(l);
    }
    planilha.Folhas.append(dados);
  }
  freexl_close(h);
  return true;
}
