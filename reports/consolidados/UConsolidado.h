// What the consolidated statements share: reading one field of one line of
// a statement already loaded.
#pragma once

#include <QString>
#include <QVariant>

class TMemoryPipeline;

// The field of the line (0 first) of the statement; empty past its end.
QVariant ValorLinha(const TMemoryPipeline& linhas, int linha, const QString& campo);
