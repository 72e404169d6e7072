#pragma once

#include "canvas/CCanvasObjectItem.h"
#include "canvas/CVisualObjectsEditor.h"

#include <memory>
#include <vector>

// A minimal page for the canvas tests: a screen object and any objects the
// test adds, with the page's screen rules. The objects are deleted before the
// canvas, as a page does, so the items must cope with objects that went first.
class CTestPage : public CVisualObjectsEditor
{
public:
    explicit CTestPage(int width = 400, int height = 300) : CVisualObjectsEditor(0, 0)
    {
        ResizeCanvas(width, height);
        m_Screen = Add<CObjectScreen>(QStringLiteral("Screen"), 0, 0);
    }

    template <class T>
    T* Add(const QString& name, int x, int y, bool hitTest = true)
    {
        auto object = std::make_unique<T>(name, nullptr, QString());
        T* raw = object.get();
        if (auto* position = dynamic_cast<CObjectPropertyPosition2D*>(
                raw->GetPropertyByKey(QStringLiteral("Position"))))
            SetPropertyXY(position, x, y);
        raw->SetPosition(x, y);
        AddObject(raw, hitTest);
        m_Objects.push_back(std::move(object));
        return raw;
    }

    static CCanvasObjectItem* ItemOf(CObject* object)
    {
        return GetObjectItem(object);
    }

    CObjectScreen* GetScreen() override { return m_Screen; }
    void SelectScreen() override
    {
        ++m_SelectScreenCalls;
        SltSelect(this, m_Screen->GetName(), true);
    }
    bool IsScreenSelected() override { return IsObjectSelected(m_Screen); }
    void UpdateProperties() override { ++m_UpdatePropertiesCalls; }

    CObjectScreen* m_Screen = nullptr;
    int m_SelectScreenCalls = 0;
    int m_UpdatePropertiesCalls = 0;
    std::vector<std::unique_ptr<CObject>> m_Objects;
};
