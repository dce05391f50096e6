#include "siga/generators/UGeraArquivoTXT2021.h"

#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

TfrmGeraArquivoTXT2025* frmGeraArquivoTXT2021 = nullptr;
TfrmGeraArquivoTXT2025* frmGeraArquivoTXT = nullptr;

TfrmGeraArquivoTXT2021::TfrmGeraArquivoTXT2021(Tdm& dados, QWidget* parent)
    : TfrmGeraArquivoTXT2021(dados, parent, &frmGeraArquivoTXT2021, "frmGeraArquivoTXT2021") {}

TfrmGeraArquivoTXT2021::TfrmGeraArquivoTXT2021(Tdm& dados, QWidget* parent, TfrmGeraArquivoTXT2025** global,
                                               const char* nome)
    : TfrmGeraArquivoTXT2025(dados, parent, global, nome) {
  // A file without records is never kept by these generators.
  ckGerarArquivosEmBranco->setChecked(false);
  ckGerarArquivosEmBranco->setVisible(false);
}

TDmGeraArquivoTXT2025* TfrmGeraArquivoTXT2021::CriaGerador() {
  return new TDmGeraArquivoTXT2021(Dados(), *this, this);
}

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(Tdm& dados, QWidget* parent)
    : TfrmGeraArquivoTXT2021(dados, parent, &frmGeraArquivoTXT, "frmGeraArquivoTXT") {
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

TDmGeraArquivoTXT2025* TfrmGeraArquivoTXT::CriaGerador() {
  return new TDmGeraArquivoTXT(Dados(), *this, this);
}
