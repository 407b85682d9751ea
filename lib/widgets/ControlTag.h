#pragma once

// The class library's Tag of a control or menu item: a free integer the
// program keeps with it (0 unless set), held as the object's property "Tag".

#include <QObject>
#include <QVariant>

inline int ControlTag(const QObject* object)
{
    return object->property("Tag").toInt();
}

inline void SetControlTag(QObject* object, int tag)
{
    object->setProperty("Tag", tag);
}
