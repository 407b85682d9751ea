// The top panel's adaptation of its help page. The help extension runs
// zkxPage.adapt(panelId) when the page's body is complete; the page calls
// the panel back through the control proxy (zkxControls.call).
(function () {
    'use strict';
    if (window.zkxPage) {
        return;
    }
    var panelId = '';
    function byId(id) {
        return document.getElementById(id);
    }
    function each(tag, visit) {
        Array.prototype.forEach.call(document.getElementsByTagName(tag), visit);
    }
    function call(method, args) {
        var panel = byId(panelId);
        if (panel && window.zkxControls) {
            window.zkxControls.call(panel, method, args);
        }
    }
    // The command between the first "¶[" and the following "]¶".
    function command(text) {
        var open = text.indexOf('\u00B6[');
        var close = open < 0 ? -1 : text.indexOf(']\u00B6', open + 2);
        return close < 0 ? '' : text.substring(open + 2, close);
    }
    function href(element) {
        return element.getAttribute('href') || '';
    }
    function popupLinkHandler() {
        var e = window.event;
        var source = e.target || e.srcElement;
        var text = '';
        if (source.tagName === 'AREA') {
            text = href(source);
        } else if (source.tagName === 'BUTTON') {
            text = source.getAttribute('name') || '';
        } else {
            for (; source && source.tagName && source.tagName !== 'BODY'; source = source.parentNode) {
                if (source.tagName === 'A') {
                    text = href(source);
                    break;
                }
            }
        }
        var c = command(text);
        if (c.charAt(0) === 'P' || c.charAt(0) === 'T') {
            call('PopupLink', [c]);
            e.cancelBubble = true;
        }
        e.returnValue = false;
        return false;
    }
    function wire() {
        // A click that called a control (a popup macro of the page) keeps its popup.
        document.body.onclick = function () {
            var e = window.event;
            if (!e || !e.zkxControlCalled) {
                call('PageClick', []);
            }
        };
        ['A', 'AREA'].forEach(function (tag) {
            each(tag, function (element) {
                var c = command(href(element));
                if (c.charAt(1) !== '#') {
                    return;
                }
                if (c.charAt(0) === 'P') {
                    element.onclick = popupLinkHandler;
                } else if (c.charAt(0) === 'T') {
                    element.onmouseover = popupLinkHandler;
                }
            });
        });
        each('BUTTON', function (element) {
            if ((element.getAttribute('name') || '').charAt(2) === 'P') {
                element.onclick = popupLinkHandler;
            }
        });
    }
    function adaptLinkColors() {
        Array.prototype.forEach.call(document.links, function (link) {
            if ((link.className || '').charAt(0) === 's') {
                link.style.color = '';
            } else if (link.parentNode && link.parentNode.nodeType === 1) {
                link.style.color = window.getComputedStyle(link.parentNode).color;
            }
        });
    }
    function convertPreParagraphs() {
        var paragraphs = document.getElementsByTagName('P');
        for (var i = paragraphs.length - 1; i >= 0; --i) {
            var p = paragraphs[i];
            if (window.getComputedStyle(p).whiteSpace !== 'pre') {
                continue;
            }
            var pre = document.createElement('PRE');
            Array.prototype.forEach.call(p.attributes, function (a) {
                pre.setAttribute(a.name, a.value);
            });
            while (p.firstChild) {
                pre.appendChild(p.firstChild);
            }
            p.parentNode.replaceChild(pre, p);
        }
    }
    function layout() {
        var main = byId('main');
        if (!main) {
            return;
        }
        var body = document.body;
        main.style.width = body.clientWidth + 'px';
        var h = body.clientHeight;
        var top = 0;
        var panel = byId('TopPanel');
        var banner = byId('banner');
        var footer = byId('footer');
        if (panel) {
            h -= panel.offsetHeight;
            top = panel.offsetHeight;
        }
        if (banner) {
            banner.style.top = top + 'px';
            h -= banner.offsetHeight;
            top += banner.offsetHeight;
        }
        if (footer) {
            h -= footer.offsetHeight;
        }
        main.style.top = top + 'px';
        if (h > 0) {
            main.style.height = h + 'px';
            top += h;
        }
        if (footer) {
            footer.style.top = top + 'px';
        }
    }
    // The HTML of a text selection; null for none, a caret or a selection
    // without content (text selected in an input field is the field's own).
    function selectionHtml() {
        var selection = window.getSelection();
        if (!selection || selection.type !== 'Range' || selection.isCollapsed) {
            return null;
        }
        var holder = document.createElement('DIV');
        for (var i = 0; i < selection.rangeCount; ++i) {
            holder.appendChild(selection.getRangeAt(i).cloneContents());
        }
        return holder.innerHTML;
    }
    // The page's head and Html as a document of their own without scripts,
    // objects, the panel, the popup parts and popup commands: [html, text].
    function cleanCopy(html) {
        var copy = document.implementation.createHTMLDocument('');
        copy.head.innerHTML = head();
        copy.body.innerHTML = html;
        var base = copy.createElement('BASE');
        base.setAttribute('href', location.href);
        copy.head.insertBefore(base, copy.head.firstChild);
        var cut = copy.querySelectorAll('script, object, #zmkinfo, #TopPanel, #DivPopup, #DivVShadow, #DivHShadow');
        Array.prototype.forEach.call(cut, function (element) {
            if (element.parentNode) {
                element.parentNode.removeChild(element);
            }
        });
        Array.prototype.forEach.call(copy.querySelectorAll('a, area'), function (link) {
            if (command(href(link)) !== '') {
                link.setAttribute('href', '#');
            }
        });
        Array.prototype.forEach.call(copy.querySelectorAll('button'), function (button) {
            if (button.getAttribute('name')) {
                button.setAttribute('name', '');
            }
        });
        return [copy.documentElement.outerHTML, copy.body.innerText || copy.body.textContent];
    }
    function head() {
        var element = document.getElementsByTagName('HEAD')[0];
        return element ? element.innerHTML : '';
    }
    window.zkxPage = {
        adapt: function (id) {
            panelId = id;
            window.onresize = function () {
                layout();
                return false;
            };
            document.oncontextmenu = function () {
                var e = window.event;
                var source = e.target || e.srcElement;
                if (!source || source.tagName !== 'OBJECT') {
                    call('PageContextMenu', []);
                }
                e.returnValue = false;
                return false;
            };
            // A text selection is copied cleaned; anything else leaves the clipboard alone.
            document.body.oncopy = function () {
                var e = window.event;
                var html = selectionHtml();
                if (html === null) {
                    return true;
                }
                var copy = cleanCopy(html);
                e.clipboardData.setData('text/html', copy[0]);
                e.clipboardData.setData('text/plain', copy[1]);
                e.returnValue = false;
                return false;
            };
            wire();
            convertPreParagraphs();
            adaptLinkColors();
            layout();
        },
        wire: wire,
        // The whole page, cleaned as a copy: [html, text].
        copyTopic: function () {
            return cleanCopy(document.body.innerHTML);
        }
    };
}());
