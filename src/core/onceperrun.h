#pragma once
// A dialog object created the first time a run uses it and kept, with its
// public properties, while its window is closed and shown again.  The class
// derives from OncePerRun<itself> and befriends it (its constructor is
// private).

#include "platform/forms.h"

#include <QPointer>

namespace core {

template <class T>
class OncePerRun {
public:
    static T& instance()
    {
        if (!slot())
            slot() = new T;
        return *slot();
    }
    // Unloads the object; the next use creates a new one.
    static void release()
    {
        if (slot())
            ui::unloadForm(slot());
    }

private:
    static QPointer<T>& slot()
    {
        static QPointer<T> p;
        return p;
    }
};

} // namespace core
