// What the tests of the SIGA generator windows share: the folders a window
// reads pointed into the test's folder, and inputs that pass every check.
#pragma once

#include "siga/generators/UGeraArquivoTXT2025.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>

// MIRVOPARAM.INI, tce_debug.config and (with comLog) LOG_ERROS.XML in
// `pasta`; the window shown.
inline void mostraJanelaSiga(TfrmGeraArquivoTXT2025& janela, const QString& pasta, bool comLog = true) {
  janela.PastaINI = pasta + u'/';
  janela.PastaExecutavel = pasta;
  if (comLog) janela.PastaLogErros = pasta;
  janela.show();
  QCoreApplication::processEvents();
}

// March, the responsible person, entity 1 and the folder `saida` (made).
inline void preencheJanelaSiga(TfrmGeraArquivoTXT2025& janela, const QString& saida) {
  janela.cboMes->setCurrentIndex(2);
  janela.edNome->setText(QStringLiteral("Maria"));
  janela.edCPF->setText(QStringLiteral("11122233344"));
  QDir().mkpath(saida);
  janela.edCaminho->setText(saida);
  janela.edEmpresa->setText(QStringLiteral("1"));
}
