#pragma once
// Naming of controls: each control's objectName() is its system name, and an element of a control
// array is named with its index in parentheses ("wb7(1)").
#include <QString>

template <class T>
T* named(T* w, const QString& name) {
  w->setObjectName(name);
  return w;
}
inline QString indexedName(const char* name, int i) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}
