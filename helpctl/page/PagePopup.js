// Popups of help pages: built in the page with the sizes the page measures.
// The help extension calls zkxPopup.build(p) and zkxPopup.hide(); the
// anchor is the element the page's control proxy recorded as the source of
// the event that asked for the popup (zkxControls.element(handle)).
(function () {
    'use strict';
    if (window.zkxPopup) {
        return;
    }
    function byId(id) {
        return document.getElementById(id);
    }
    function removeElement(id) {
        var element = byId(id);
        if (element) {
            element.innerHTML = '';
            element.parentNode.removeChild(element);
        }
        return element !== null;
    }
    function rgb(color) {
        return '#' + ('000000' + (color & 0xFFFFFF).toString(16)).slice(-6);
    }
    function anchorOf(p) {
        var element = p.source >= 0 && window.zkxControls ? window.zkxControls.element(p.source) : null;
        if (element) {
            return element;
        }
        return byId('main') || document.body;
    }
    function containerOf(anchor) {
        if (anchor.id === 'main' || anchor.tagName === 'BODY') {
            return anchor;
        }
        for (var e = anchor.parentNode; e && e.tagName; e = e.parentNode) {
            if (e.tagName === 'BODY' || (e.tagName === 'DIV' && e.id === 'main')) {
                return e;
            }
        }
        return document.body;
    }
    function shadowBand(id, after, p) {
        var band = document.createElement('DIV');
        band.id = id;
        band.setAttribute('style', 'font-size:1px; position:absolute;');
        band.style.backgroundColor = rgb(p.shadowColor);
        band.style.opacity = String(p.shadowOpacity / 100);
        after.parentNode.insertBefore(band, after.nextSibling);
        return band;
    }
    function place(element, left, top, width, height) {
        element.style.left = left + 'px';
        element.style.top = top + 'px';
        element.style.width = width + 'px';
        element.style.height = height + 'px';
        element.style.display = '';
    }
    window.zkxPopup = {
        build: function (p) {
            if (!document.body) {
                return false;
            }
            var anchor = anchorOf(p);
            var dx = p.shadow ? p.shadowWidth : 0;
            var dy = p.shadow ? p.shadowHeight : 0;
            var container = containerOf(anchor);
            if (removeElement('DivPopup')) {
                removeElement('DivVShadow');
                removeElement('DivHShadow');
            }
            var popup = document.createElement('DIV');
            popup.id = 'DivPopup';
            popup.setAttribute('style', 'position:absolute; left:0px; top:0px; ' + p.popupCss);
            if (p.color) {
                popup.style.backgroundColor = p.color;
            }
            popup.style.display = '';
            popup.style.width = '2000px';
            container.appendChild(popup);
            popup.onmouseleave = p.closeOnLeave ? function () { window.zkxPopup.leave(); } : null;
            var title = null;
            if (p.title) {
                title = document.createElement('DIV');
                title.id = 'DivTitle';
                title.setAttribute('style',
                    'position:absolute; left:0px; top:0px; width:auto; height:auto; padding:2px;');
                popup.appendChild(title);
                title.innerHTML = '<FONT style="' + p.titleFontCss + '">' + p.title + '</FONT>';
                title.style.backgroundColor = rgb(p.titleColor);
                // Widths count the padding, as in the pages' original engine.
                title.style.boxSizing = 'border-box';
                title.style.width = 'auto';
            }
            var text = document.createElement('DIV');
            text.id = 'DivText';
            text.setAttribute('style', 'position:absolute; left:0px; width:auto; height:auto; padding:2px;');
            popup.appendChild(text);
            text.style.boxSizing = 'border-box';
            text.style.width = 'auto';
            text.style.top = (title ? title.offsetHeight : 0) + 'px';
            text.innerHTML = p.text;
            // Measured inside the popup's full width: the narrower one gets the other's width.
            if (title) {
                if (title.offsetWidth < text.offsetWidth) {
                    title.style.width = text.offsetWidth + 'px';
                } else {
                    text.style.width = title.offsetWidth + 'px';
                }
            }
            var width = text.offsetWidth + p.extraWidth;
            var height = (title ? title.offsetHeight : 0) + text.offsetHeight + p.extraHeight;
            popup.style.width = width + 'px';
            popup.style.height = height + 'px';
            var x = p.x;
            if (container.offsetWidth < popup.offsetWidth + p.shadowWidth + x) {
                x = container.offsetWidth - popup.offsetWidth - p.shadowWidth;
            }
            var y = p.y - container.offsetTop + 10;
            if (container.offsetHeight < y + popup.offsetHeight + p.shadowHeight) {
                y = container.offsetHeight - popup.offsetHeight - p.shadowHeight - 10;
            }
            if (x < 0) {
                x = 4;
            }
            if (y < 0) {
                y = 4;
            }
            popup.style.left = (container.scrollLeft + x) + 'px';
            popup.style.top = (container.scrollTop + y) + 'px';
            if (title) {
                title.style.width = (popup.offsetWidth - p.titleWidthCut) + 'px';
            }
            if (p.shadow) {
                var vertical = shadowBand('DivVShadow', popup, p);
                place(vertical, popup.offsetLeft + popup.offsetWidth, popup.offsetTop + dy, dx,
                      popup.offsetHeight - dy);
                var horizontal = shadowBand('DivHShadow', vertical, p);
                place(horizontal, popup.offsetLeft + dx, popup.offsetTop + popup.offsetHeight,
                      popup.offsetWidth, dy);
            }
            return true;
        },
        hide: function () {
            ['DivPopup', 'DivVShadow', 'DivHShadow'].forEach(function (id) {
                var element = byId(id);
                if (element) {
                    element.style.display = 'none';
                }
            });
            if (window.event) {
                window.event.returnValue = true;
            }
        },
        // Set by the help extension: the popup's mouse-leave handler.
        leave: function () {
            window.zkxPopup.hide();
        }
    };
}());
