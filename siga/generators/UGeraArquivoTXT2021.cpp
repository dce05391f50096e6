/*
 * Adapts the current generator's window to the earlier exercises. Both windows go through the
 * protected constructor, which fixes the blank files option to off, and each overrides CriaGerador
 * to supply its own data module. A global pointer for each class holds the window created last.
 */
#include "siga/generators/UGeraArquivoTXT2021.h"

#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

TfrmGeraArquivoTXT2021* frmGeraArquivoTXT2021 = nullptr;
TfrmGeraArquivoTXT* frmGeraArquivoTXT = nullptr;

TfrmGeraArquivoTXT2021::TfrmGeraArquivoTXT2021(Tdm& dados, QWidget* parent)
    : TfrmGeraArquivoTXT2021(dados, QStringLiteral("frmGeraArquivoTXT2021"), parent) {
  frmGeraArquivoTXT2021 = this;
}

// Cleared only if it still points here, so closing an older window does not lose a newer one.
TfrmGeraArquivoTXT2021::~TfrmGeraArquivoTXT2021() {
  if (frmGeraArquivoTXT2021 == this) frmGeraArquivoTXT2021 = nullptr;
}

// Leaves frmGeraArquivoTXT2021 alone, so a TfrmGeraArquivoTXT is never registered as the window of
// 2022.
TfrmGeraArquivoTXT2021::TfrmGeraArquivoTXT2021(Tdm& dados, const QString& nome, QWidget* parent)
    : TfrmGeraArquivoTXT2025(dados, nome, parent) {
  // A file without records is never kept by these generators.
  ckGerarArquivosEmBranco->setChecked(false);
  // Hidden as well, so the user cannot tick it again.
  ckGerarArquivosEmBranco->setVisible(false);
}

TDmGeraArquivoTXT2025* TfrmGeraArquivoTXT2021::CriaGerador(Tdm& dados) {
  return new TDmGeraArquivoTXT2021(dados, *this, this);
}

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(Tdm& dados, QWidget* parent)
    : TfrmGeraArquivoTXT2021(dados, QStringLiteral("frmGeraArquivoTXT"), parent) {
  frmGeraArquivoTXT = this;
  // The labels are found by object name; one that is missing keeps the window usable with its old
  // caption.
  if (auto* l = findChild<QLabel*>(QStringLiteral("lblDtInicio")))
    l->setText(QStringLiteral("Dt Ini. Mandato:"));
  if (auto* l = findChild<QLabel*>(QStringLiteral("lblNotaEscolha")))
    l->setText(
        QStringLiteral("  Mesmo marcando todos os TXTs o sistema só irá gerar os que forem referentes ao "
                       "Tipo de Arquivo escolhido."));
  // The version of the court's layout, kept out of sight.
  auto* versao = new QLabel(QStringLiteral("Layout Versão 33."), this);
  versao->setObjectName(QStringLiteral("RzLabel1"));
  versao->setVisible(false);
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() {
  if (frmGeraArquivoTXT == this) frmGeraArquivoTXT = nullptr;
}

TDmGeraArquivoTXT2025* TfrmGeraArquivoTXT::CriaGerador(Tdm& dados) {
  return new TDmGeraArquivoTXT(dados, *this, this);
}
