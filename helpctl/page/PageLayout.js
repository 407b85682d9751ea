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
    function selectionHtml() {
        var selection = window.getSelection();
        if (!selection || selection.type !== 'Range') {
            return null;
        }
        var holder = document.createElement('DIV');
        for (var i = 0; i < selection.rangeCount; ++i) {
            holder.appendChild(selection.getRangeAt(i).cloneContents());
        }
        return holder.innerHTML;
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
            document.body.oncopy = function () {
                var e = window.event;
                var html = selectionHtml();
                if (html !== null) {
                    call('PageCopy', [head(), html]);
                }
                e.returnValue = false;
                return false;
            };
            wire();
            convertPreParagraphs();
            adaptLinkColors();
            layout();
        },
        layout: layout,
        wire: wire,
        headAndBody: function () {
            return [head(), document.body.innerHTML];
        }
    };
}());
