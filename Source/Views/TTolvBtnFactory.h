#pragma once
// The small image buttons views put into the caption of their window (lock,
// show/hide, price layouts, expand, save the runtime template, ...), and the
// factory that makes them ready by kind with their images and hints.
//
// Ownership: a button has exactly one owner, the view that asked the
// factory for it (GetButton hands out a std::unique_ptr). The caption
// chrome of a floating window and the dock caption of a docked one only
// borrow the view's buttons, through a TTolvButtonList of guarded pointers:
// a button its view has destroyed reads as null there and is skipped, and
// neither of them ever frees one.
//
// Main thread only.
#include "Source/Core/Text/TResourceText.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QPainter;
class TTolvImageList;

class TTolvButton : public QObject
{
    Q_OBJECT

public:
    static constexpr quint8 StateNormal = 0;
    static constexpr quint8 StateHot = 1;
    static constexpr quint8 StatePressed = 2;

    using ClickEvent = std::function<void(TTolvButton &sender)>;
    // May replace the list the button is drawn from (and set its hint)
    // before a drawing.
    using GetImageEvent = std::function<void(TTolvButton &sender, const TTolvImageList *&imageList)>;

    TTolvButton() = default;
    ~TTolvButton() override = default;

    // What the button is: the factory's codes; the chrome's close button is
    // 0, its learning button 16.
    int ButtonID = -1;
    // Added to Position when the image is drawn.
    QPoint ImageOffset;
    int Width = 0;
    int Height = 0;
    // Top-left corner in window coordinates, set by the caption at each
    // drawing.
    QPoint Position;
    quint8 State = StateNormal;
    // The button's own image list; borrowed from the factory, which keeps its
    // lists for the life of the program.
    const TTolvImageList *ImageList = nullptr;
    QString Hint;
    // When set, Hint is fetched from this text at each image update, so a
    // language switch shows at the next repaint.
    TResourceText HintText;
    // When true, OnGetImage is asked for the image list before each drawing.
    bool DynamicImage = false;
    // The view's state of the button (for example 1 = locked).
    int Status = -1;
    ClickEvent OnClick;
    GetImageEvent OnGetImage;
    // Hidden buttons are neither drawn nor hit.
    bool Visible = true;
    // When not empty, replaces the hint after each image update.
    QString CustomHint;

    // Before a drawing: the image list to draw from (the button's own one or
    // what OnGetImage puts in its place), with Hint brought up to date.
    const TTolvImageList *UpdateImage();
    // Index of the image of the current state: 0 normal, 2 hot, 1 pressed.
    int ImageIndex() const;
    QRect Rect() const { return QRect(Position, QSize(Width, Height)); }
    // Draws the button at Position + ImageOffset, when visible.
    void Paint(QPainter &painter);
    // Runs OnClick. The handler may destroy the button.
    void Click();
};

// The buttons a caption draws, borrowed from their views.
using TTolvButtonList = QList<QPointer<TTolvButton>>;

class TTolvBtnFactory
{
public:
    // Made on first use, with every image list drawn; lives until the
    // program ends.
    static TTolvBtnFactory *GetInstanse();

    ~TTolvBtnFactory();
    TTolvBtnFactory(const TTolvBtnFactory &) = delete;
    TTolvBtnFactory &operator=(const TTolvBtnFactory &) = delete;

    // A new button of the kind, owned by the caller: kinds 0-10 and 15-22;
    // nullptr for 11-14, above 22 and below 0.
    std::unique_ptr<TTolvButton> GetButton(int kind) const;

    // The image event of every factory button: picks the list to draw and
    // the hint from the button's ButtonID and Status, then lets a non-empty
    // CustomHint replace the hint. A button that is not dynamic is left
    // alone.
    void BtnCallBack(TTolvButton &button, const TTolvImageList *&imageList) const;

    // A list by name ("Lock", ..., and the chrome's "Close" and "Learning");
    // nullptr for an unknown name.
    const TTolvImageList *ImageList(const QString &name) const;

private:
    TTolvBtnFactory();

    std::map<QString, std::unique_ptr<TTolvImageList>> m_imageLists;
};
