using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using OrdelEngine;

// The social network's plug-in entries as the game calls them: login,
// session, user and friend information, posts and dialogs. Texts the
// native side returns are its own: they are copied at once and never
// freed here. Texts handed over are copied to unmanaged memory for the call
// and freed after it. Nothing here checks the platform.
public class FacebookOrdelPlugin : MonoBehaviour
{
    [DllImport("__Internal")]
    public static extern void FacebookLogin();

    [DllImport("__Internal")]
    public static extern bool FacebookIsSessionValid();

    [DllImport("__Internal")]
    public static extern bool IsLoggingIn();

    [DllImport("__Internal")]
    public static extern void FacebookLogout();

    [DllImport("__Internal")]
    public static extern void FacebookRequestUserInfo();

    [DllImport("__Internal")]
    public static extern void FacebookRequestFriendInfo();

    [DllImport("__Internal")]
    public static extern IntPtr FacebookGetFriendNameAt(int index);

    [DllImport("__Internal")]
    public static extern IntPtr FacebookGetFriendIDAt(int index);

    [DllImport("__Internal")]
    public static extern int FacebookGetNumberOfFriends();

    [DllImport("__Internal")]
    public static extern IntPtr FacebookGetName();

    [DllImport("__Internal")]
    public static extern IntPtr FacebookGetUserID();

    [DllImport("__Internal")]
    public static extern IntPtr FacebookGetGender();

    [DllImport("__Internal")]
    public static extern void FacebookPostMessage(string message);

    [DllImport("__Internal")]
    public static extern void FacebookPostRequestTo(IntPtr recipient, IntPtr message);

    [DllImport("__Internal")]
    public static extern void FacebookPostToFeed(IntPtr recipient, IntPtr name, IntPtr caption, IntPtr description, IntPtr link,
                                                 IntPtr pictureLink);

    // The native side's text as a managed string (UTF-8 on this runtime); null for none.
    static string Copy(IntPtr text)
    {
        return text != IntPtr.Zero ? Marshal.PtrToStringAnsi(text) : null;
    }

    // In the native side's order; empty, never null, without friend information.
    public static List<FacebookFriend> GetFriends()
    {
        List<FacebookFriend> friends = new List<FacebookFriend>();
        int count = FacebookGetNumberOfFriends();
        for (int i = 0; i < count; ++i)
        {
            string id = Copy(FacebookGetFriendIDAt(i));
            string name = Copy(FacebookGetFriendNameAt(i));
            friends.Add(new FacebookFriend(id, name));
        }
        return friends;
    }

    public static string GetUserID()
    {
        return Copy(FacebookGetUserID());
    }

    public static string GetName()
    {
        return Copy(FacebookGetName());
    }

    public static void PostRequestTo(string recipient, string message)
    {
        IntPtr[] texts = ToNative(recipient, message);
        try
        {
            FacebookPostRequestTo(texts[0], texts[1]);
        }
        finally
        {
            Free(texts);
        }
    }

    public static void PostToFeed(string recipient, string name, string caption, string description, string link, string pictureLink)
    {
        IntPtr[] texts = ToNative(recipient, name, caption, description, link, pictureLink);
        try
        {
            FacebookPostToFeed(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
        }
        finally
        {
            Free(texts);
        }
    }

    // NUL-terminated narrow copies (UTF-8 on this runtime), in order.
    static IntPtr[] ToNative(params string[] texts)
    {
        IntPtr[] copies = new IntPtr[texts.Length];
        for (int i = 0; i < texts.Length; ++i)
            copies[i] = Marshal.StringToHGlobalAnsi(texts[i] ?? string.Empty);
        return copies;
    }

    static void Free(IntPtr[] copies)
    {
        for (int i = 0; i < copies.Length; ++i)
        {
            if (copies[i] != IntPtr.Zero)
                Marshal.FreeHGlobal(copies[i]);
        }
    }
}
