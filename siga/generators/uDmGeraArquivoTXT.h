// Data module of the SIGA generator of the exercises before 2022: the
// current generator with the profile and the roster of those exercises. Its
// profile differs from 2022's in the court's title table (the titles of the
// files the court added from 2022 on are not there), the revenue kinds of
// the exercises up to 2018, the look of the run's boxes and the
// reconciliation notice given only when a reconciliation file is ticked;
// its roster writes the non-budget entries of the exercises before 2017.
#pragma once

#include "siga/generators/uDmGeraArquivoTXT2025.h"

class TDmGeraArquivoTXT : public TDmGeraArquivoTXT2025 {
  Q_OBJECT
 public:
  TDmGeraArquivoTXT(Tdm& dados, ISigaJanela& janela, QObject* owner = nullptr);

  static const TSigaPerfil& Perfil();
  static std::span<const siga::ordem::Passo> Roteiro();
  static QString PegaTituloARQ(const QString& arquivo);
  // By the exercise of the open database (ExercicioAtual).
  static QString RetornaTipoReceita(const QString& codigo);
};
