// Which SIGA generator window serves an exercise year: the court changed its
// layouts in 2022, 2023, 2024 and 2025, and each change has its generator.
#pragma once

#include <QString>

// Class name of the generator window of the exercise year.
QString ClasseGeradorSIGA(int exercicio);
